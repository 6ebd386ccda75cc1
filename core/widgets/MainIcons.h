// The pictures of the main window, the news form and the about box, drawn
// once in code: icons of the tool and shortcut buttons, the social-network
// icons, the fold arrows of the menu headers, the logo and the news picture.
#pragma once
#include <QPixmap>

enum class TMainIcon {
    Mail,        // the letter of the mail button
    MailEmpty,   // the same spot empty, for blinking
    Appointment, // calendar
    Agenda,      // notebook
    Password,    // key
    Patient,
    SmsMail,
    Payment,
    Reports,
    Enabiz,
    Mobile,
    Video,
    RemoteHelp,
    About,
    Question,
    Backup,
    Youtube,
    Instagram,
    Twitter,
    Facebook,
    ArrowOpen,   // the header arrow of the open menu
    ArrowClosed, // the header arrow of a folded menu
};

// The icon drawn `glyph` px large, centred in a transparent picture of `canvas`.
QPixmap MainIcon(TMainIcon icon, int glyph, QSize canvas);
QPixmap MainIcon(TMainIcon icon, int size);

// The program's logo and the "news" picture, filling `size`.
QPixmap KelvarisLogo(QSize size);
QPixmap NewsPicture(QSize size);
