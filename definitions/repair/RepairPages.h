// The settings form's pages for the ministry code lists with the VEM views
// ("Bakanlık Tanımları") and for the mobile services ("Mobil Ayarlar"), and
// its menu entry "Düzelt&Hızlandır#>>".  The work itself is in CodeLists and
// MobileDatabase; these ask, wait and tell.
#pragma once
#include <QWidget>

class TOBitBtn;

class TMinistryPage : public QWidget {
    Q_OBJECT
  public:
    explicit TMinistryPage(QWidget *parent = nullptr);
    TOBitBtn *OBitBtn19, *OBitBtn45, *OBitBtn47, *OBitBtn48, *OBitBtn63, *OBitBtn64;
};

class TMobilePage : public QWidget {
    Q_OBJECT
  public:
    explicit TMobilePage(QWidget *parent = nullptr);
    TOBitBtn *btnMobilServisBaslat, *OBitBtn29, *OBitBtn40, *OBitBtn14, *OBitBtn145;

    void StartServiceClick();
    void StopServiceClick();
    void CreateClick();
    void FillClick();
    void DropClick();
};

// "Düzelt&Hızlandır#>>": asks, repairs and upgrades, tells.  `smsAccountFilter`
// as the settings form chose it for the user's branch.
void RepairTablesClick(const QString &smsAccountFilter);
