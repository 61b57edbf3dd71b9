// Unlocking the account list: keying the cipher from the master password and
// deciphering every field of every account, as the first unlock of a document
// with 1,000 accounts does. Also key derivation and HAVAL alone, and the change of
// master password over the same accounts.
#include "model/Haval.h"
#include "model/UserAccnt.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace corvale {
namespace {

constexpr int AccountCount = 1000;

// The index goes into most fields, so the accounts differ from each other but are the same on
// every run.
TUserAccntRec SampleRec(int i)
{
    TUserAccntRec r;
    r.Desc = "Account number " + std::to_string(i);
    r.Link = "https://www.example.com/accounts/login?user=" + std::to_string(i);
    r.LogonID = "user" + std::to_string(i) + "@example.com";
    r.Password = "Pa55w0rd!" + std::to_string(i * 7919);
    r.Notes = "Security question: name of the first pet. Answer kept in the safe.";
    r.Mask = "{ID}{TAB}{PASSWORD}{ENTER}";
    return r;
}

// The enciphered accounts the benchmarks share. They start under "master password", and a
// benchmark that deciphers them must key its cipher with the same text.
struct Document {
    TUserAccntList accounts;
    std::size_t plainBytes = 0;
    Document()
    {
        TAccountCipher cipher;
        cipher.KeyFromPassword("master password");
        for (int i = 0; i < AccountCount; ++i) {
            TUserAccntRec r = SampleRec(i);
            // Counts the plain text, not the enciphered form, so the byte rates reported below are
            // in plain bytes.
            plainBytes += r.Desc.Size() + r.Link.Size() + r.LogonID.Size() + r.Password.Size() +
                          r.Notes.Size() + r.Mask.Size();
            accounts.Add(std::make_unique<TCustomUserAccnt>(46000.0)).Encrypt(cipher, r);
        }
    }
};

Document &SharedDocument()
{
    // Built on the first call and kept for the whole run. Callers fetch it before their timed
    // loop, so the cost of enciphering 1,000 accounts stays out of the results.
    static Document d;
    return d;
}

void BM_UnlockAccounts(benchmark::State &state)
{
    Document &doc = SharedDocument();
    TAccountCipher cipher;
    for (auto _ : state) {
        // Keying is inside the loop because an unlock includes it; BM_KeyFromPassword gives its
        // share alone.
        cipher.KeyFromPassword("master password");
        // One record serves all the accounts of a pass, so its buffers are set up and freed once
        // per iteration, within the measured time.
        TUserAccntRec rec;
        for (std::size_t i = 0; i < doc.accounts.Count(); ++i) {
            doc.accounts.GetItem(i).Decrypt(cipher, rec, true);
            benchmark::DoNotOptimize(rec.Password.Data());
        }
    }
    state.SetItemsProcessed(state.iterations() * AccountCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.plainBytes));
}
BENCHMARK(BM_UnlockAccounts)->Unit(benchmark::kMillisecond);

void BM_KeyFromPassword(benchmark::State &state)
{
    TAccountCipher cipher;
    for (auto _ : state)
        cipher.KeyFromPassword("master password");
}
BENCHMARK(BM_KeyFromPassword);

// Hashes a text of the length given by Arg. At 16 bytes the fixed cost of padding and finishing
// dominates, at 4096 the cost per block.
void BM_Haval(benchmark::State &state)
{
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(Haval256Pass5(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Haval)->Arg(16)->Arg(4096);

void BM_ListShowsDescAndLink(benchmark::State &state)
{
    Document &doc = SharedDocument();
    TAccountCipher cipher;
    // Keyed once outside the loop, unlike BM_UnlockAccounts, so only the deciphering is timed. The
    // other difference is the false passed to Decrypt.
    cipher.KeyFromPassword("master password");
    for (auto _ : state) {
        TUserAccntRec rec;
        for (std::size_t i = 0; i < doc.accounts.Count(); ++i)
            doc.accounts.GetItem(i).Decrypt(cipher, rec, false);
    }
    state.SetItemsProcessed(state.iterations() * AccountCount);
}
BENCHMARK(BM_ListShowsDescAndLink)->Unit(benchmark::kMillisecond);

void BM_ChangeMasterPassword(benchmark::State &state)
{
    Document &doc = SharedDocument();
    TAccountCipher cipher;
    static bool forward = true; // the shared accounts stay under whichever password was set last
    for (auto _ : state) {
        const char *from = forward ? "master password" : "another password";
        const char *to = forward ? "another password" : "master password";
        // HashPassword(from) is evaluated in each iteration, so its cost is part of the result.
        if (ChangeMasterPassword(cipher, doc.accounts, true, HashPassword(from), from, to) !=
            TChangePasswordResult::Changed)
            state.SkipWithError("change failed");
        // The next iteration must start from the password just set. The flag is static because the
        // library may call this function several times while it settles on an iteration count, and
        // the accounts keep their state between calls.
        forward = !forward;
    }
    state.SetItemsProcessed(state.iterations() * AccountCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.plainBytes));
}
// Must stay registered after the benchmarks that decipher the shared accounts: they run in
// registration order by default, and an odd number of changes leaves the accounts under "another
// password".
BENCHMARK(BM_ChangeMasterPassword)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvale
