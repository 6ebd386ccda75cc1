// The settings form's pages and the SMS balance dialog for review, filled
// with sample rows in place of a database.
#pragma once
#include <QWidget>

#include <memory>

// `button` is the menu entry pressed (B5, ButtonSMS, ButtonRandevu, OBitBtn16);
// `scrolledDown` shows the end of a page that scrolls.
std::unique_ptr<QWidget> SettingsShot(const char *button, bool scrolledDown = false);
std::unique_ptr<QWidget> SmsBalanceShot();
