// What the tests of the definition editors and pages share: typing as the
// user types, and a suite database with the editors registered.
#pragma once
#include "ClinicDatabase.h"
#include "DefinitionEditors.h"
#include "MessageCapture.h"
#include "SessionGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

// Key by key, letters outside ASCII too, over what the edit held.
inline void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

class DefinitionEditorTest : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterDefinitionEditors();
    }

    void SetUp() override
    {
        SessionUserId = "0";
        SessionUserName = "admin";
        SessionBranchId = "none";
        BranchesInUse = false;
    }

    static void fill(const QString &table, const QString &rows)
    {
        Exec("DELETE FROM " + table);
        if (!rows.isEmpty())
            Exec("INSERT INTO " + table + " " + rows);
    }

    // The messages shown since the last call.
    QStringList takeMessages()
    {
        const QStringList texts = messages_.Texts();
        messages_.messages.clear();
        return texts;
    }

    const TSessionGuard session_;
    MessageCapture messages_;
};
