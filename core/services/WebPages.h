// The maker's web pages and the remote-help program.  Addresses come from
// Tovek.ini [WEB] of the program folder; whatever their source, only http
// and https addresses are handed to the browser, so a page address can never
// start a program or open a local file.
#pragma once
#include <QString>

enum class TMakerPage { Site, Mobile, Videos, Youtube, Instagram, Twitter, Facebook, Consent, SmsProvider };

// True for an http or https address with a host.
bool IsWebAddress(const QString &address);
// Opens the address in the default browser; false, with nothing opened, for
// any other address or when no browser takes it.
bool OpenWebPage(const QString &address);

// [WEB] Site, Mobile, Videos, Youtube, Instagram, Twitter, Facebook, Consent,
// SmsProvider; the
// shipped address when the key is missing.
QString MakerPageAddress(TMakerPage page);
bool OpenMakerPage(TMakerPage page);

// A clinic's consent page: the consent service's `address` (without the
// slashes that end it), "/?id=" and `clinicId`; empty when the address is
// not an http or https address.
QString ConsentLinkOf(const QString &address, const QString &clinicId);
// The session clinic's consent page at the consent service of [WEB] Consent.
QString ConsentPageLink();

// Starts the remote-help program, [WEB] RemoteHelp, a file of the program
// folder, without a shell and without a window of ours; false when it is not
// there or does not start.
bool StartRemoteHelp();
