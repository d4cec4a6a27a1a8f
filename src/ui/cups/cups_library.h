#pragma once
// libcups, opened the first time a page is printed or a job is checked, rather than linked.
// Linked, it and the twenty-odd libraries it needs (GnuTLS, Kerberos, Avahi) were loaded and
// set up at every start of a window program, for the rare moment something is printed. By then
// Qt's CUPS plugin may have loaded libcups, and this opens that same copy: its last answer, kept
// per thread, is then the one Qt's job left.

#include <QByteArray>
#include <QString>

#include <cups/cups.h>

#include <variant>

namespace tonvera {

struct CupsLibrary {
    decltype(&::cupsPrintFile) printFile;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsDoRequest) doRequest;
    decltype(&::httpAssembleURIf) assembleUri;
    decltype(&::ippNewRequest) newRequest;
    decltype(&::ippAddString) addString;
    decltype(&::ippAddStrings) addStrings;
    decltype(&::ippFindAttribute) findAttribute;
    decltype(&::ippGetInteger) getInteger;
    decltype(&::ippGetString) getString;
    decltype(&::ippDelete) deleteMessage;
};

/// The library, opened once, or why it cannot be used, in words for the user.
[[nodiscard]] const std::variant<CupsLibrary, QString>& cupsLibrary();

struct QueueState {
    bool stopped = false;
    QString message; ///< what the administrator or the driver said about it, if anything
};

/// The state of `queue` as the scheduler reports it now; a queue it cannot tell about counts as
/// running.
[[nodiscard]] QueueState queueState(const CupsLibrary& cups, const QByteArray& queue);

} // namespace tonvera
