/*
 * Reads the maker's page addresses from the [WEB] section of the program folder's ini file, using
 * a built-in address for each page whose key is missing. Every address goes through IsWebAddress
 * before the desktop browser gets it, so ini values and built-in ones pass the same check.
 * StartRemoteHelp takes a program name from the same section and starts it only when its canonical
 * path lies inside the program folder.
 */
#include "WebPages.h"

#include "FileNames.h"
#include "IniFiles.h"
#include "Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// Pairs an ini key with the address used when that key is absent; both point at string literals
// that live for the whole program.
struct TPageSetting {
    const char *Key;
    const char *Shipped;
};

// Also written in data/Tovek.ini.
TPageSetting pageSetting(TMakerPage page)
{
    switch (page) {
    case TMakerPage::Site:
        return {"Site", "https://www.kelvaris.invalid/"};
    case TMakerPage::Mobile:
        return {"Mobile", "https://www.kelvaris.invalid/mobil"};
    case TMakerPage::Videos:
        return {"Videos", "https://www.kelvaris.invalid/egitim-videolari"};
    case TMakerPage::Youtube:
        return {"Youtube", "https://www.youtube.com/@kelvaris.invalid"};
    case TMakerPage::Instagram:
        return {"Instagram", "https://www.instagram.com/kelvaris.invalid"};
    case TMakerPage::Twitter:
        return {"Twitter", "https://twitter.com/kelvaris.invalid"};
    case TMakerPage::Facebook:
        return {"Facebook", "https://www.facebook.com/kelvaris.invalid"};
    case TMakerPage::Consent:
        return {"Consent", "https://onay.kelvaris.invalid"};
    case TMakerPage::SmsProvider:
        return {"SmsProvider", "https://sms.kelvaris.invalid"};
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it falls
    // back to the site entry.
    return {"Site", "https://www.kelvaris.invalid/"};
}

TIniFile settings()
{
    return TIniFile(ProgramPath(QStringLiteral("Tovek.ini")));
}

} // namespace

bool IsWebAddress(const QString &address)
{
    // StrictMode makes malformed text fail isValid() instead of being repaired; a scheme other
    // than http or https, or an empty host, also fails.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool OpenWebPage(const QString &address)
{
    if (!IsWebAddress(address)) {
        qWarning("Web sayfası açılmadı: http veya https adresi değil");
        return false;
    }
    // The address is parsed again in the same way, so the browser gets exactly what was checked.
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

QString MakerPageAddress(TMakerPage page)
{
    const TPageSetting s = pageSetting(page);
    return settings().ReadString(QStringLiteral("WEB"), QLatin1String(s.Key), QLatin1String(s.Shipped));
}

bool OpenMakerPage(TMakerPage page)
{
    return OpenWebPage(MakerPageAddress(page));
}

QString ConsentLinkOf(const QString &address, const QString &clinicId)
{
    if (!IsWebAddress(address))
        return QString();
    QString base = address.trimmed();
    // Trailing slashes are dropped so that a base with or without an ending '/' gives the same
    // single "/?id=" join; the id is appended as given.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/?id=") + clinicId;
}

QString ConsentPageLink()
{
    return ConsentLinkOf(MakerPageAddress(TMakerPage::Consent), ConsentLinkClinicId);
}

bool StartRemoteHelp()
{
    const QString name =
        settings().ReadString(QStringLiteral("WEB"), QStringLiteral("RemoteHelp"), QStringLiteral("UzakYardim"));
    const QFileInfo program(ProgramPath(name));
    // Only a program that lies inside the program folder.
    const QString folder = QDir(ProgramPath(QString())).canonicalPath();
    // Canonical paths resolve links and "..", so a name that leads out of the folder fails the
    // prefix test; the added '/' keeps out a sibling folder whose name merely begins with the
    // folder's name.
    if (name.isEmpty() || !program.isFile() || !program.isExecutable() ||
        !program.canonicalFilePath().startsWith(folder + QLatin1Char('/')))
        return false;
    // Detached, so it outlives this call; its own folder is its working directory.
    return QProcess::startDetached(program.canonicalFilePath(), {}, program.canonicalPath());
}
