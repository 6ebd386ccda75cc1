/*
 * Tests the message dialog TFormLibTovekMessage, the answerer hook that replaces it, and
 * PlaySoundFile. answerWith shows a message through ShowMessageForm and drives the open dialog
 * with a key press or a click via ActOnNextModal, failing instead of hanging if the dialog stays
 * open. Other tests build the form directly to check which panels and pictures each type shows,
 * how '#' becomes a line break, and how long text is clipped to a fixed size. The sound test
 * writes a small WAV file into a temporary Sound folder and watches the player's source.
 */
#include "Lib_TovekMessage.h"
#include "Lib_TovekMessageForm.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "OTextLabel.h"
#include "SessionGuard.h"

#include <QFile>
#include <QLabel>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the message the real way and answers it with `act` on the dialog.
bool answerWith(int type, const QString &text, std::function<void(TFormLibTovekMessage *)> act)
{
    // Registered before ShowMessageForm, which blocks while the dialog is modal; the callback then
    // acts on the open dialog.
    ActOnNextModal([act](QWidget *w) {
        auto *form = qobject_cast<TFormLibTovekMessage *>(w);
        // ASSERT_NE only leaves this lambda, so a wrong widget returns without acting.
        ASSERT_NE(form, nullptr);
        act(form);
        if (form->isVisible()) { // the answer did not close it: fail instead of hanging
            ADD_FAILURE() << "the dialog stayed open";
            form->reject();
        }
    });
    // True for an accepting answer, false for Escape, a rejecting button or the close zone, as the
    // tests below show.
    return ShowMessageForm(type, text);
}

std::function<void(TFormLibTovekMessage *)> key(Qt::Key k)
{
    return [k](TFormLibTovekMessage *form) { QTest::keyClick(form, k); };
}

// Takes a pointer to member, so one helper can click any of the dialog's buttons by name.
std::function<void(TFormLibTovekMessage *)> click(TOBitBtn *TFormLibTovekMessage::*button)
{
    return [button](TFormLibTovekMessage *form) { QTest::mouseClick(form->*button, Qt::LeftButton); };
}

} // namespace

TEST(MessageForm, EnterAndEscAnswerEveryType)
{
    // 9 is included besides 0 to 4, so a type outside that range is also covered.
    for (int type : {0, 1, 2, 3, 4, 9}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(answerWith(type, "Soru", key(Qt::Key_Return)));
        EXPECT_TRUE(answerWith(type, "Soru", key(Qt::Key_Enter)));
        EXPECT_FALSE(answerWith(type, "Soru", key(Qt::Key_Escape)));
    }
}

TEST(MessageForm, ButtonsAndTheCloseZoneAnswer)
{
    // Types 1 and 3 answer yes with OBitBtn1; type 2 answers yes with OBitBtn3 and no with
    // OBitBtn4.
    EXPECT_TRUE(answerWith(1, "Bilgi", click(&TFormLibTovekMessage::OBitBtn1)));
    EXPECT_TRUE(answerWith(3, "Uyarı", click(&TFormLibTovekMessage::OBitBtn1)));
    EXPECT_TRUE(answerWith(2, "Emin misiniz ?", click(&TFormLibTovekMessage::OBitBtn3)));
    EXPECT_FALSE(answerWith(2, "Emin misiniz ?", click(&TFormLibTovekMessage::OBitBtn4)));
    // A click at the centre of CloseZone() counts as no.
    EXPECT_FALSE(answerWith(1, "Bilgi", [](TFormLibTovekMessage *form) {
        QTest::mouseClick(form, Qt::LeftButton, {}, form->CloseZone().center());
    }));
}

TEST(MessageForm, TypeChoosesButtonsAndPicture)
{
    struct Case {
        int type;
        bool dikkat, soru, tamamPic, soruPic, dikkatPic;
    };
    // Types 3 and 4 show the same panel and picture; 0 and 5 show no panel and no picture. Yasak
    // stays hidden in every case.
    const Case cases[] = {
        {1, true, false, true, false, false},   {2, false, true, false, true, false},
        {3, true, false, false, false, true},   {4, true, false, false, false, true},
        {0, false, false, false, false, false}, {5, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TFormLibTovekMessage form(c.type, "x");
        // show() is needed because widgets of a hidden window never report isVisible() as true.
        form.show();
        EXPECT_EQ(form.Caption(), "DİKKAT !");
        EXPECT_EQ(form.Tag(), 5);
        EXPECT_EQ(form.PanelDikkat->isVisible(), c.dikkat);
        EXPECT_EQ(form.PanelSoru->isVisible(), c.soru);
        EXPECT_EQ(form.Tamam->isVisible(), c.tamamPic);
        EXPECT_EQ(form.Soru->isVisible(), c.soruPic);
        EXPECT_EQ(form.Dikkat->isVisible(), c.dikkatPic);
        EXPECT_FALSE(form.Yasak->isVisible());
    }
}

TEST(MessageForm, HashIsTheLineBreak)
{
    EXPECT_EQ(TFormLibTovekMessage::MessageCaption("Ana bilgisayar#kontrol ediniz."),
              "Ana bilgisayar\nkontrol ediniz.");
    // Each # maps to one newline, so ## gives two.
    EXPECT_EQ(TFormLibTovekMessage::MessageCaption("##"), "\n\n");
    TFormLibTovekMessage form(1, "bir#iki");
    EXPECT_EQ(form.Mesaj->text(), "bir\niki");
    EXPECT_TRUE(form.Mesaj->wordWrap());
    // Two lines stand one above the other, not wrapped onto one.
    const QFontMetrics fm(form.Mesaj->font());
    // At its own width, the label must need at least two font lines of height.
    EXPECT_GE(form.Mesaj->heightForWidth(form.Mesaj->width()), 2 * fm.height());
}

TEST(MessageForm, LongTextNeverGrowsTheDialog)
{
    TFormLibTovekMessage shortForm(3, "kısa");
    TFormLibTovekMessage longForm(3,
                                  QString("Çok uzun bir ileti satırı. ").repeated(400) + QString("x").repeated(3000));
    longForm.show();
    // Both forms end up the same fixed size, however long the text is.
    EXPECT_EQ(longForm.size(), shortForm.size());
    EXPECT_EQ(longForm.size(), QSize(458 + 12, 194 + 36));
    // What does not fit is cut after the last whole line: the text starts at the label's top.
    const int line = longForm.Mesaj->fontMetrics().lineSpacing();
    EXPECT_LE(longForm.Mesaj->height(), shortForm.Mesaj->height());
    EXPECT_GT(longForm.Mesaj->height(), shortForm.Mesaj->height() - line);
    // A height that is a whole multiple of lineSpacing means the clip falls between lines.
    EXPECT_EQ(longForm.Mesaj->height() % line, 0);
    // Clipped text is aligned to the top so its first line stays in view, while short text stays
    // centred.
    EXPECT_TRUE(longForm.Mesaj->alignment() & Qt::AlignTop);
    EXPECT_TRUE(shortForm.Mesaj->alignment() & Qt::AlignVCenter);
}

TEST(MessageForm, AnswererSeamTakesTheCall)
{
    QList<std::pair<int, QString>> seen;
    // While set, the answerer takes the call instead of the dialog, and its return value becomes
    // the answer.
    SetMessageAnswerer([&](int type, const QString &text) {
        seen.append({type, text});
        return type == 2;
    });
    EXPECT_TRUE(ShowMessageForm(2, "Silinsin mi ?"));
    EXPECT_FALSE(ShowMessageForm(1, "Tamam"));
    // Cleared so later tests show the real dialog again.
    SetMessageAnswerer(nullptr);
    EXPECT_EQ(seen, (QList<std::pair<int, QString>>{{2, "Silinsin mi ?"}, {1, "Tamam"}}));
}

namespace {

QSoundEffect *player()
{
    // Looks the player up by object name among qApp's children; null if none exists yet.
    return qApp->findChild<QSoundEffect *>("PlaySoundFile");
}

QUrl playerSource()
{
    // An empty URL stands for no player, so before-and-after comparisons still work.
    return player() ? player()->source() : QUrl();
}

// A short silent PCM wave file.
void writeWave(const QString &path)
{
    // 800 samples at 8000 Hz is a tenth of a second.
    const quint32 samples = 800, rate = 8000;
    QByteArray data;
    auto u32 = [&](quint32 v) { data.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](quint16 v) { data.append(reinterpret_cast<const char *>(&v), 2); };
    data.append("RIFF");
    // The RIFF size counts the 36 header bytes after this field plus the sample bytes.
    u32(36 + samples);
    data.append("WAVEfmt ");
    u32(16);
    // PCM, one channel. The byte rate equals the sample rate at one byte per sample, with block
    // align 1 and 8 bits.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    data.append("data");
    u32(samples);
    // 128 is the midpoint of unsigned 8-bit samples, which is silence.
    data.append(QByteArray(samples, char(128)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

struct SoundFolder {
    const TSessionGuard session;
    QTemporaryDir dir;
    SoundFolder()
    {
        QDir(dir.path()).mkdir("Sound");
        writeWave(dir.filePath("Sound/Uyari.wav"));
        ProgramFolder = dir.path();
    }
};

} // namespace

TEST(PlaySoundFile, PlaysOnlyWithTheOptionAndAnExistingFile)
{
    SoundFolder folder;
    // With the option off, even an existing file is not loaded, yet the call still returns true.
    SessionSoundOption = "False";
    const QUrl before = playerSource();
    EXPECT_TRUE(PlaySoundFile("Uyari.wav"));
    EXPECT_EQ(playerSource(), before);

    SessionSoundOption = "True";
    // A missing file leaves the player source unchanged and still returns true.
    EXPECT_TRUE(PlaySoundFile("Yok.wav"));
    EXPECT_EQ(playerSource(), before);

    EXPECT_TRUE(PlaySoundFile("uyari.WAV")); // copied in with any letter case
    EXPECT_EQ(playerSource(), QUrl::fromLocalFile(folder.dir.filePath("Sound/Uyari.wav")));
}
