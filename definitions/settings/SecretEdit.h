// Passwords that the program must send to a peer (the SMS provider, the mail
// server) are kept as the peer needs them, but the stored one never comes
// back to the screen: the edit shows a row of stars that means "unchanged",
// and a password typed over it is written alone, outside the statement
// journal, so that no journal row, replica or log holds it in clear.
#pragma once
#include "OEdit.h"

class TSecretEdit : public TOEdit {
    Q_OBJECT
  public:
    explicit TSecretEdit(QWidget *parent = nullptr);

    // Shows the stars when a password is stored, nothing otherwise; forgets what was typed.
    void ShowStored(bool stored);
    // Whether the user typed over the stored password (an emptied field clears it).
    bool Changed() const { return changed_; }
    QString NewSecret() const { return Changed() ? text() : QString(); }

  protected:
    void focusInEvent(QFocusEvent *event) override;

  private:
    bool changed_ = false;
};

// Writes `secret` into `column` of the row `rowNo` of `table` without a
// journal row; on failure warns and returns false (the stored one stays).
bool StoreSecret(const QString &table, const QString &rowNo, const QString &column, const QString &secret);
