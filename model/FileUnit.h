#pragma once
// The open document: its groups, events and accounts, its file name and
// flags, and the reading and writing of the document file. Three versions of
// the file are read ("cv20", "cv12" and the oldest, unsigned one); only "cv20"
// is written. Saving keeps the previous file as a recovery copy (".~cvl"); a
// file that cannot be read can be replaced by that copy.
#include "model/CVStream.h"
#include "model/EventUnit.h"
#include "model/UserAccnt.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvale {

// The most groups that events can refer to: the file keeps an event's group
// position in a signed byte.
inline constexpr int MaxReferencedGroups = 128;

// Extensions of the recovery copy and of a damaged file set aside.
inline constexpr const char *RecoveryFileExt = ".~cvl";
inline constexpr const char *CorruptedFileExt = ".CORRUPTED.cvl";

class TCVStream {
public:
    TCVStream();
    ~TCVStream();
    TCVStream(const TCVStream &) = delete;
    TCVStream &operator=(const TCVStream &) = delete;

    std::unique_ptr<TAccountCipher> Cipher;
    std::unique_ptr<TEventGroupList> Groups;
    std::unique_ptr<TEventList> Events;
    // The file image, only during a load or a save.
    std::unique_ptr<TByteStream> Stream;
    std::string FileName;
    // Tag of the file read ("cv20", "cv12" or "cv10"), "cv20" after a save.
    std::string Signature;
    bool Modified = false;
    bool Untitled = false;
    bool HasPassword = false;
    // Once set, the accounts are taken from the main window's account list
    // (in row order) for saving and for changing the master password.
    IUserAccntSource *AccntView = nullptr;
    TPasswordDigest PasswordHash{};
    std::unique_ptr<TUserAccntList> UserAccnts;

    // Opens FileName: reads it, offers the recovery file when it is damaged
    // and asks to try again when it is missing. True when it was read. An
    // unreadable (locked) file throws EFileError.
    bool LoadDocument();
    // Reads FileName into the empty lists; false (and an empty document) when
    // the file is damaged. Throws EFileError (and leaves an empty document)
    // when it cannot be opened or read.
    bool ReadDocument();
    // The recovery dialogue; true when the recovery file was restored.
    bool RestoreRecoveryFile();
    // Writes the document to FileName, keeping the previous file as the
    // recovery copy; true on success. Failures are reported to the user.
    bool SaveDocument();

    // Re-enciphers every account (the rows of AccntView once set, else
    // UserAccnts) under NewPassword, all or nothing; the caller then stores
    // the new digest.
    TChangePasswordResult ChangeMasterPassword(std::string_view OldPassword, std::string_view NewPassword);
    // Keeps Digest as the master password's and marks the password section present.
    void StoreMasterPasswordHash(const TPasswordDigest &Digest);

private:
    void Init();
    void FreeContents();
    // Back to an empty document, as after a failed read.
    void Clear();
    void BuildImage();

    void WriteString(std::string_view S);
    void WriteEvent(const TCustomEvent &Event, int GroupNumber);
    void WriteUserAccnt(const TCustomUserAccnt &Accnt);
    std::string ReadString();
    std::unique_ptr<TCustomEvent> ReadEvent(TEventMaker &Maker);
    std::unique_ptr<TCustomEvent> ReadEventV12(TEventMaker &Maker);
    std::unique_ptr<TCustomEvent> ReadEventV10(TEventMaker &Maker);
    std::unique_ptr<TCustomUserAccnt> ReadUserAccnt();
    // Reads the event count, then each event with ReadOne (a function of the
    // event maker returning the event read).
    template <class TReadOne> void ReadEvents(TReadOne ReadOne, std::size_t MinSize);
};

} // namespace corvale
