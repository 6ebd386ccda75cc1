// The news form: shows the latest news item of the maker's central service
// and records in the clinic row (KARTKLINIK.REKLAMCOUNT) that the clinic has
// seen it.  Modeless; it frees itself when it closes.
#pragma once
#include "OForms.h"

#include <optional>

class QTimer;
class TCircularProgress;
class TClientDataSet;
class TOimage;
class TOPanel;

// The latest news item of the central service: its picture address and its number.
struct TNewsItem {
    QString Link, Id;
};

// Asks the central service (getReklams) for the latest news item: the item
// when the service answered "200", nothing on any failure.  `timeoutCapMs` >
// 0 caps the service's own timeouts for this call.
std::optional<TNewsItem> FetchLatestNews(int timeoutCapMs = 0);

class TFormReklam : public TOForm {
    Q_OBJECT
  public:
    explicit TFormReklam(QWidget *parent = nullptr);

    TCircularProgress *Progress; // the loading indicator
    TOPanel *PanelTaban;         // the content, hidden while loading
    TOimage *reklamImage;
    TClientDataSet *DatasetKlinik;
    QTimer *TimerVeri; // 100 ms, once

    void TimerVeriTimer();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void FormShow();
    bool shown_ = false;
};

// Creates the news form and shows it without waiting.
void OpenNewsForm();
