#include "model/UpdateFetch.h"

#include "model/HttpReply.h"
#include "model/Sockets.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace corvale {

namespace {

using TSteadyClock = std::chrono::steady_clock;

bool IsCancelled(const TUpdateFetchOptions &Options) { return Options.Cancelled && Options.Cancelled(); }

// How long one wait lasts before the pump runs again: short enough that the
// window stays responsive, long enough not to spin.
constexpr int WaitSliceMs = 20;
// A reply head longer than this is not from a server we want to talk to.
constexpr std::size_t MaxHeadSize = 16 * 1024;
constexpr std::size_t ChunkSize = 4096;
// The program's cipher list. OpenSSL 3 ignores its obsolete parts (RC4,
// SSLv2) and its security level keeps anonymous and export suites out, so
// what remains is the list's nearest equivalent.
constexpr char CipherList[] = "ALL:!ADH:RC4+RSA:+SSLv2:@STRENGTH";

struct TFreeCtx {
    void operator()(SSL_CTX *p) const { SSL_CTX_free(p); }
};
struct TFreeSsl {
    void operator()(SSL *p) const { SSL_free(p); }
};
using TCtxPtr = std::unique_ptr<SSL_CTX, TFreeCtx>;

bool IsIPv4Literal(const std::string &Host)
{
    return !Host.empty() && Host.find_first_not_of("0123456789.") == std::string::npos;
}

TCtxPtr MakeContext()
{
    TCtxPtr ctx(SSL_CTX_new(TLS_client_method()));
    if (!ctx)
        return nullptr;
    // Should a future OpenSSL refuse the whole list, its defaults are the
    // nearest equivalent.
    if (SSL_CTX_set_cipher_list(ctx.get(), CipherList) != 1)
        ERR_clear_error();
    // Many web servers close without a TLS goodbye; a body whose length was
    // announced is still checked for being whole.
    SSL_CTX_set_options(ctx.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    // The server's certificate is not verified, on purpose: the answer is
    // only a version text compared with our own and announced, never run
    // or installed.
    SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_NONE, nullptr);
    return ctx;
}

std::string BuildRequest(const THttpsUrl &Url)
{
    std::string host = Url.Host;
    if (Url.Port != 443) {
        host += ':';
        host += std::to_string(Url.Port);
    }
    std::string request = "GET " + Url.Target + " HTTP/1.0\r\n";
    request += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";
    request += "User-Agent: Mozilla/4.0\r\n";
    request += "Host: " + host + "\r\n";
    request += "\r\n";
    return request;
}

bool IsRedirection(int Status)
{
    return Status == 301 || Status == 302 || Status == 303 || Status == 307 || Status == 308;
}

struct TReply {
    THttpReplyHead Head;
    std::string Body; // read only for a 2xx status
};

// One request over one TLS connection. Socket bytes pass through two memory
// BIOs, so every wait is ours: it runs in short slices with the pump between
// them, and counts towards the inactivity limit only while nothing moves.
class TExchange {
public:
    TExchange(const TUpdateFetchOptions &Options, SSL_CTX *Ctx, const THttpsUrl &Url)
        : FOptions(Options), FCtx(Ctx), FUrl(Url), FLastActivity(TSteadyClock::now())
    {
    }

    std::optional<TReply> Run()
    {
        if (!Connect() || !StartTls())
            return std::nullopt;
        std::string request = BuildRequest(FUrl);
        std::size_t written = 0;
        while (written < request.size()) {
            int n = Drive([&] {
                return SSL_write(FSsl.get(), request.data() + written,
                                 static_cast<int>(request.size() - written));
            });
            if (n <= 0)
                return std::nullopt;
            written += static_cast<std::size_t>(n);
        }
        return ReadReply();
    }

private:
    bool Connect()
    {
        auto to = ResolveIPv4(FUrl.Host, FUrl.Port);
        if (!to)
            return false;
        TSocketResult r = FSocket.StartConnect(*to);
        while (r == TSocketResult::WouldBlock) {
            if (!WaitReady(true))
                return false;
            r = FSocket.FinishConnect();
        }
        Touch();
        return r == TSocketResult::Done;
    }

    bool StartTls()
    {
        FSsl.reset(SSL_new(FCtx));
        BIO *in = BIO_new(BIO_s_mem());
        BIO *out = BIO_new(BIO_s_mem());
        if (!FSsl || !in || !out) {
            BIO_free(in);
            BIO_free(out);
            return false;
        }
        // An empty incoming buffer means "not yet", until the peer closes.
        BIO_set_mem_eof_return(in, -1);
        SSL_set_bio(FSsl.get(), in, out);
        FIn = in;
        FOut = out;
        SSL_set_connect_state(FSsl.get());
        // The name goes with the greeting so that a shared server picks the
        // right site; an address names none.
        if (!IsIPv4Literal(FUrl.Host) && SSL_set_tlsext_host_name(FSsl.get(), FUrl.Host.c_str()) != 1)
            return false;
        return Drive([&] { return SSL_do_handshake(FSsl.get()); }) > 0;
    }

    std::optional<TReply> ReadReply()
    {
        std::string data;
        std::size_t headEnd = 0;
        bool ended = false;
        while (!(headEnd = FindReplyHeadEnd(data))) {
            if (data.size() > MaxHeadSize || ended)
                return std::nullopt;
            ended = !ReadSome(data);
            if (ended && FFailed)
                return std::nullopt;
        }
        if (headEnd > MaxHeadSize)
            return std::nullopt;
        auto head = ParseReplyHead(std::string_view(data).substr(0, headEnd));
        if (!head)
            return std::nullopt;
        TReply reply{*head, {}};
        if (head->Status < 200 || head->Status > 299)
            return reply;
        if (!head->PlainBody || (head->ContentLength && *head->ContentLength > UpdateMaxBodySize))
            return std::nullopt;
        std::string body = data.substr(headEnd);
        while (!ended && body.size() <= UpdateMaxBodySize &&
               !(head->ContentLength && body.size() >= *head->ContentLength)) {
            ended = !ReadSome(body);
            if (ended && FFailed)
                return std::nullopt;
        }
        if (head->ContentLength) {
            if (body.size() < *head->ContentLength)
                return std::nullopt; // cut short
            body.resize(static_cast<std::size_t>(*head->ContentLength));
        }
        if (body.size() > UpdateMaxBodySize)
            return std::nullopt;
        reply.Body = std::move(body);
        return reply;
    }

    // Appends what arrives next; false at the end of the reply (FFailed
    // tells a failure from an orderly end).
    bool ReadSome(std::string &Into)
    {
        char buf[ChunkSize];
        int n = Drive([&] { return SSL_read(FSsl.get(), buf, sizeof buf); });
        if (n > 0) {
            Into.append(buf, static_cast<std::size_t>(n));
            return true;
        }
        FFailed = n < 0;
        return false;
    }

    // Runs one TLS operation to completion, moving bytes between the socket
    // and the memory BIOs. Its positive result; 0 at an orderly end of the
    // stream; -1 on any failure.
    template <class TOperation> int Drive(TOperation Operation)
    {
        for (;;) {
            int r = Operation();
            if (!Flush())
                return -1;
            if (r > 0)
                return r;
            switch (SSL_get_error(FSsl.get(), r)) {
            case SSL_ERROR_WANT_READ:
                if (FPeerClosed || !Fill())
                    return -1;
                break;
            case SSL_ERROR_WANT_WRITE:
                break; // the outgoing BIO is a memory buffer, already flushed
            case SSL_ERROR_ZERO_RETURN:
                return 0;
            default:
                ERR_clear_error();
                return -1;
            }
        }
    }

    // Sends everything TLS has queued.
    bool Flush()
    {
        char buf[ChunkSize];
        while (BIO_ctrl_pending(FOut) > 0) {
            int n = BIO_read(FOut, buf, sizeof buf);
            if (n <= 0)
                return false;
            std::size_t done = 0;
            while (done < static_cast<std::size_t>(n)) {
                std::size_t sent = 0;
                TSocketResult r = FSocket.Send(buf + done, static_cast<std::size_t>(n) - done, sent);
                if (r == TSocketResult::Done) {
                    done += sent;
                    Touch();
                } else if (r != TSocketResult::WouldBlock || !WaitReady(true)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Hands the next bytes from the socket to TLS.
    bool Fill()
    {
        char buf[ChunkSize];
        for (;;) {
            std::size_t got = 0;
            TSocketResult r = FSocket.Receive(buf, sizeof buf, got);
            if (r == TSocketResult::Done) {
                Touch();
                return BIO_write(FIn, buf, static_cast<int>(got)) == static_cast<int>(got);
            }
            if (r == TSocketResult::Closed) {
                FPeerClosed = true;
                BIO_set_mem_eof_return(FIn, 0);
                return true;
            }
            if (r != TSocketResult::WouldBlock || !WaitReady(false))
                return false;
        }
    }

    // Waits for the socket in slices, running the pump before each; false
    // once nothing has moved for the inactivity limit, or once the caller
    // cancels (the pump is where that happens).
    bool WaitReady(bool ForWrite)
    {
        for (;;) {
            if (FOptions.Pump)
                FOptions.Pump();
            if (IsCancelled(FOptions))
                return false;
            auto idle =
                std::chrono::duration_cast<std::chrono::milliseconds>(TSteadyClock::now() - FLastActivity);
            long long left = FOptions.InactivityLimitMs - idle.count();
            // Checked before the socket too: one that keeps reporting ready
            // while nothing moves must not keep the caller for ever.
            if (left <= 0)
                return false;
            if (FSocket.Wait(ForWrite, static_cast<int>(std::min<long long>(left, WaitSliceMs))))
                return true;
        }
    }

    void Touch() { FLastActivity = TSteadyClock::now(); }

    const TUpdateFetchOptions &FOptions;
    SSL_CTX *FCtx;
    THttpsUrl FUrl;
    TSocket FSocket;
    std::unique_ptr<SSL, TFreeSsl> FSsl;
    BIO *FIn = nullptr;  // owned by FSsl
    BIO *FOut = nullptr; // owned by FSsl
    TSteadyClock::time_point FLastActivity;
    bool FPeerClosed = false;
    bool FFailed = false;
};

} // namespace

std::string GetLatestVersion(const TUpdateFetchOptions &Options)
{
    try {
        TCtxPtr ctx = MakeContext();
        if (!ctx)
            return {};
        THttpsUrl url{UpdateHost, UpdatePort, UpdatePath};
        for (int redirections = 0;; ++redirections) {
            if (IsCancelled(Options))
                return {};
            auto reply = TExchange(Options, ctx.get(), url).Run();
            if (!reply)
                return {};
            int status = reply->Head.Status;
            if (status >= 200 && status <= 299)
                return std::string(TrimTrailingSpace(reply->Body));
            if (!IsRedirection(status) || reply->Head.Location.empty() ||
                redirections >= UpdateMaxRedirections)
                return {};
            auto next = ResolveLocation(url, reply->Head.Location);
            if (!next)
                return {};
            url = std::move(*next);
        }
    } catch (...) {
        // Nothing of a failed check is reported: it reads as "no update".
        ERR_clear_error();
        return {};
    }
}

} // namespace corvale
