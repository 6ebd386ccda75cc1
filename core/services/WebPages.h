// The maker's web pages and the remote-help program.  Addresses come from
// Tovek.ini [WEB] of the program folder; whatever their source, only http
// and https addresses are handed to the browser, so a page address can never
// start a program or open a local file.
#pragma once
#include <QString>

enum class TMakerPage { Site, Mobile, Videos, Youtube, Instagram, Twitter, Facebook, Consent };

// True for an http or https address with a host.
bool IsWebAddress(const QString &address);
// Opens the address in the default browser; false, with nothing opened, for
// any other address or when no browser takes it.
bool OpenWebPage(const QString &address);

// [WEB] Site, Mobile, Videos, Youtube, Instagram, Twitter, Facebook, Consent; the
// shipped address when the key is missing.
QString MakerPageAddress(TMakerPage page);
bool OpenMakerPage(TMakerPage page);

// The clinic's consent page, sent with the consent code: the consent
// service's address, "/?id=" and the clinic's consent id of the session.
QString ConsentPageLink();

// Starts the remote-help program, [WEB] RemoteHelp, a file of the program
// folder, without a shell and without a window of ours; false when it is not
// there or does not start.
bool StartRemoteHelp();
