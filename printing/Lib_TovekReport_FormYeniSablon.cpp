/*
 * Asks for the name of a new template file. F2 turns the typed text into a file name with
 * TemplateFileName and refuses it when the result is empty or a file of that name already exists
 * under root and the sub-folder. On success it stores the name in FileName, sets Result to "Tamam"
 * and accepts. Esc rejects and leaves Result at "Iptal".
 */
#include "Lib_TovekReport_FormYeniSablon.h"

#include "FileNames.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OEdit.h"
#include "OLabel.h"
#include "ReportTemplates.h"

#include <QAction>
#include <QFileInfo>

TLib_TovekReport_FormYeniSablon::TLib_TovekReport_FormYeniSablon(QString root, QString subFolder, QString extension,
                                                                 const QString &proposed, const QString &explanation,
                                                                 QWidget *parent)
    : TOForm(5, parent), root_(std::move(root)), subFolder_(std::move(subFolder)), extension_(std::move(extension))
{
    SetCaption(QStringLiteral("YENİ ŞABLON EKLE"));
    SetFormSize(460, 210);
    QWidget *client = Client();
    auto *title = new TOLabel(client);
    title->SetCaption(QStringLiteral("Açıklama"));
    title->setGeometry(12, 8, 120, 20);
    LabelAciklama = new TOLabel(client);
    LabelAciklama->SetCaption(explanation);
    LabelAciklama->setWordWrap(true);
    LabelAciklama->setGeometry(12, 28, client->width() - 24, 40);
    auto *nameLabel = new TOLabel(client);
    nameLabel->SetCaption(QStringLiteral("Şablon Adı"));
    nameLabel->setGeometry(12, 76, 100, 22);
    Sablon = new TOEdit(client);
    Sablon->setText(proposed);
    Sablon->setGeometry(112, 76, client->width() - 124, 24);

    F2 = new QAction(QStringLiteral("Tamam#F2"), this);
    F2->setShortcut(Qt::Key_F2);
    Esc = new QAction(QStringLiteral("Kapat#Esc"), this);
    Esc->setShortcut(Qt::Key_Escape);
    addActions({F2, Esc});
    connect(F2, &QAction::triggered, this, &TLib_TovekReport_FormYeniSablon::F2Execute);
    connect(Esc, &QAction::triggered, this, &QDialog::reject);
    // Buttons go right to left from 12 inside the edge, 130 apart, so Kapat is rightmost and Tamam
    // to its left.
    int x = client->width() - 12;
    for (QAction *a : {Esc, F2}) {
        auto *button = new TOBitBtn(client);
        button->SetAction(a);
        x -= 130;
        button->setGeometry(x, client->height() - 46, 120, 36);
    }
}

void TLib_TovekReport_FormYeniSablon::F2Execute()
{
    // With extension ".ors", typing "Rapor.v2" gives "Rapor.ors", and typing "  a/b " gives
    // "ab.ors". A name typed as only dots, slashes or blanks comes back empty.
    const QString name = TemplateFileName(Sablon->text(), extension_);
    if (name.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Şablon ismini boş girdiniz !"));
        return;
    }
    // The check looks only at whether the file exists, so a file already on disk is refused even
    // when no list names it.
    if (QFileInfo::exists(ResolvePath(root_, subFolder_ + QLatin1Char('/') + name))) {
        ShowMessageForm(
            MessageWarning,
            QStringLiteral("Böyle bir dosya başka bir menüde zaten kullanılmış !#Lütfen farklı bir isim kullanınız"));
        return;
    }
    // FileName carries the extension, ready for the caller to use as the template's list entry and
    // file name.
    FileName = name;
    Result = QStringLiteral("Tamam");
    accept();
}
