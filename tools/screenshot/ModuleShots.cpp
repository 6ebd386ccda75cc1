/*
 * Defines named screenshot builders for the program's module forms and dialogs. ModuleShots
 * returns a table that maps each shot name to a Builder. Every builder goes through withDatabase,
 * so the first shot built triggers ready(). ready() opens the shot database, registers the form
 * factories and sets an administrator session once; with no database, each builder yields an empty
 * TShot. Each shot is a LaunchedShot, given a launcher that opens the form as the program would
 * and, optionally, a step that prepares the open form and may return a combo box. pageShot and
 * fromPageShot host settings pages in TPageHost for those launchers.
 */
#include "ModuleShots.h"

#include "AddressEditors.h"
#include "DataSets.h"
#include "DefinitionForms.h"
#include "DefinitionEditors.h"
#include "DefinitionLists.h"
#include "DefinitionPages.h"
#include "Launchers.h"
#include "Lib_Ayarlar_FormYeniTarife.h"
#include "Lib_HastaTakip_FormHastaKarti.h"
#include "Lib_HastaTakip_FormHastaTakibi.h"
#include "Lib_Kullanici_FormKullanici.h"
#include "Lib_Planner_FormKaynakAyar.h"
#include "Lib_Planner_FormSaatGir.h"
#include "Lib_Search_DijitalForm.h"
#include "Lib_Search_HastaBul.h"
#include "Lib_Search_HastaDetayi.h"
#include "Lib_Search_Puanlandir.h"
#include "ModuleForm.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OEdit.h"
#include "PatientForms.h"
#include "PickLaunchers.h"
#include "ProcedurePickers.h"
#include "RepairPages.h"
#include "Session.h"
#include "ShotDatabase.h"
#include "TariffForms.h"
#include "TariffPage.h"
#include "TextHelpers.h"
#include "UserForms.h"
#include "UserPasswordChange.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The session of the clinic's administrator, and the modules' forms in place
// of the placeholders; nothing without the database.
bool ready()
{
    // The function-local static is set up once, and C++ makes that first run thread-safe. A failed
    // database check is also cached, so later calls return false without retrying.
    static const bool done = [] {
        if (!ShotDatabase())
            return false;
        // The form registrations and session values are applied only after the database has
        // answered.
        RegisterPatientForms();
        RegisterDefinitionForms();
        RegisterDefinitionEditors();
        RegisterTariffForms();
        RegisterUserForms();
        SessionUserName = QStringLiteral("admin");
        SessionUserId = QStringLiteral("0");
        SessionBranchId = QStringLiteral("none");
        return true;
    }();
    return done;
}

// A shot that needs the database: none without it.
TShot withDatabase(const std::function<TShot()> &make)
{
    // Nothing touches the database until a shot is actually built, because ready() runs on that
    // first request and not when the table is built.
    return ready() ? make() : TShot{};
}

// A settings page as the settings form shows it: over the screen area.
class TPageHost : public TModuleForm {
  public:
    TPageHost(QWidget *page, const QString &caption) : TModuleForm(0)
    {
        SetCaption(caption);
        auto *layout = new QVBoxLayout(Client());
        layout->setContentsMargins(4, 4, 4, 4);
        // Reparenting hands the page to the host's client widget, so Qt deletes the page together
        // with the host. The page is laid out with a 4-pixel margin on every side.
        page->setParent(Client());
        layout->addWidget(page);
        HandScreenArea(*this);
    }
};

// The page alone, entered as its menu entry does; with `list`, that list of
// the page dropped down.
template <class Page>
TShot pageShot(const QString &caption, std::function<void(Page &)> enter = nullptr, TOCombo *Page::*list = nullptr)
{
    // The launcher holds the host on its own stack and runs it modally, so the launcher returns
    // only after the host closes. The prepare step meanwhile receives the open host.
    return LaunchedShot<TPageHost>(
        [caption] {
            TPageHost host(new Page, caption);
            host.exec();
        },
        [enter, list](TPageHost &host) -> QComboBox * {
            // The page is found as the first Page below the host. The constructor reparented it
            // into the client, so it is there to find.
            Page &page = *host.findChild<Page *>();
            if (enter)
                enter(page);
            // The pointer to member picks which of the page's combo boxes is returned. A null list
            // returns none.
            return list ? page.*list : nullptr;
        });
}

// The `Form` that `open` opens from its page, the page shown behind it.
template <class Page, class Form>
TShot fromPageShot(const QString &caption, std::function<void(Page &)> open,
                   std::function<QComboBox *(Form &)> prepare = nullptr)
{
    // Unlike pageShot, the host here is shown without a modal loop, and open then opens Form from
    // the page while the host is still in scope. The shot is of Form, not of the host.
    return LaunchedShot<Form>(
        [caption, open] {
            auto *page = new Page;
            TPageHost host(page, caption);
            host.show();
            open(*page);
        },
        std::move(prepare));
}

TShot patientList()
{
    // The active patient is set when the shot is built, before the tracking form is opened.
    ActivePatientId = QStringLiteral("P1");
    return LaunchedShot<TLib_HastaTakip_FormHastaTakibi>(OpenPatientTracking,
                                                         [](TLib_HastaTakip_FormHastaTakibi &f) -> QComboBox * {
                                                             f.LoadFullList();
                                                             f.ActivatePatient();
                                                             return nullptr;
                                                         });
}

// The card on `page`; with `openList`, its blood group list dropped down.
TShot patientCard(int page, bool openList = false)
{
    return LaunchedShot<TLib_HastaTakip_FormHastaKarti>(
        [] {
            OpenPatientCard(QStringLiteral("P1"), QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"),
                            QStringLiteral("10000000146"));
        },
        [page, openList](TLib_HastaTakip_FormHastaKarti &f) -> QComboBox * {
            // The tab widget is looked up by its object name. The table's card shots pass indexes
            // 0 to 2.
            f.findChild<QTabWidget *>(QStringLiteral("PageKart"))->setCurrentIndex(page);
            return openList ? f.ComboKanGrubu : nullptr;
        });
}

// "HASTA ARAMA" on one of its pages: 0 quick, 1 detailed, 2 by state; 3 the
// list of the patients whose name holds "a", as the list's own search shows it.
TShot patientSearch(int page)
{
    return LaunchedShot<TLib_Search_FormHastaBul>(
        [page] {
            TClientDataSet found;
            PickPatient(page == 3 ? QStringLiteral("2") : QStringLiteral("1"), found);
        },
        [page](TLib_Search_FormHastaBul &f) -> QComboBox * {
            // Pages 0 and 3 type "a" into the name field, and page 3 also runs the search. Pages 1
            // and 2 instead click the detailed or statistics button.
            if (page == 0 || page == 3) {
                f.EditAdiSoyadi->setText(QStringLiteral("a"));
                if (page == 3)
                    f.ActionAra->trigger();
            } else {
                (page == 1 ? f.ButtonDetayli : f.ButtonIstatistik)->click();
            }
            return nullptr;
        });
}

// The users' list; with `card`, a new user's card.
TShot users(bool card)
{
    return LaunchedShot<TLib_Kullanici_FormKullanici>(OpenUsers, [card](TLib_Kullanici_FormKullanici &f) {
        if (card)
            f.NewUser();
        // The cast gives the lambda a QComboBox pointer as its return type, matching the other
        // prepare steps that declare it outright.
        return static_cast<QComboBox *>(nullptr);
    });
}

TShot rating()
{
    return LaunchedShot<TLib_Search_FormPuanlandir>([] {
        // The rating scale is built locally with four scores, each stored with its text, and "3"
        // is passed in as the chosen score.
        TClientDataSet scale;
        scale.FieldDefs = {{"PUAN", TFieldType::String, 2}, {"PUANTEXT", TFieldType::String, 20}};
        scale.CreateDataSet();
        for (const auto &[score, text] : {std::pair{"1", "Kötü"}, {"2", "Orta"}, {"3", "İyi"}, {"4", "Çok İyi"}}) {
            scale.Append();
            scale.FieldByName(QStringLiteral("PUAN"))->SetAsString(QString::fromUtf8(score));
            scale.FieldByName(QStringLiteral("PUANTEXT"))->SetAsString(QString::fromUtf8(text));
            scale.Post();
        }
        QString chosen = QStringLiteral("3");
        AskRating(chosen, scale);
    });
}

const QString SettingsCaption = QStringLiteral("AYARLAR");

// The appointment book's resource settings, with its group list dropped down when `list`.
TShot resourceSettings(bool list)
{
    return LaunchedShot<TLib_Planner_FormKaynakAyar>(
        [] {
            TLib_Planner_FormKaynakAyar form(QStringLiteral("Randevu"), QStringLiteral("01"));
            form.exec();
        },
        [list](TLib_Planner_FormKaynakAyar &f) { return list ? f.ComboGrup : nullptr; });
}

TShot workingHours()
{
    return LaunchedShot<TLib_Planner_FormSaatGir>([] {
        const QDate today = QDate::currentDate();
        TLib_Planner_FormSaatGir form;
        // The day name and the day number both come from today's dayOfWeek, which runs from 1 for
        // Monday to 7 for Sunday.
        form.Start(QStringLiteral("DOK-D1"), QStringLiteral("none"), QStringLiteral("Dt. Can Demir"),
                   TurkishDayName(today.dayOfWeek()), today.dayOfWeek(), today);
        form.exec();
    });
}

} // namespace

const std::vector<std::pair<QString, Builder>> &ModuleShots()
{
    // db turns a shot maker into a Builder that ignores its Widgets argument and goes through
    // withDatabase each time it is called.
    const auto db = [](std::function<TShot()> make) {
        return [make = std::move(make)](Widgets &) { return withDatabase(make); };
    };
    // The table is built on the first call and kept from then on. Its entries are returned in the
    // order they are written here.
    static const std::vector<std::pair<QString, Builder>> all = {
        {"patient-list", db(patientList)},
        {"patient-card-1", db([] { return patientCard(0); })},
        {"patient-card-2", db([] { return patientCard(1); })},
        {"patient-card-3", db([] { return patientCard(2); })},
        {"patient-card-list", db([] { return patientCard(0, true); })},
        {"patient-search", db([] { return patientSearch(0); })},
        {"patient-search-detail", db([] { return patientSearch(1); })},
        {"patient-search-state", db([] { return patientSearch(2); })},
        {"patient-search-list", db([] { return patientSearch(3); })},
        {"users", db([] { return users(false); })},
        {"appointments-resources", db([] { return resourceSettings(false); })},
        {"appointments-resources-list", db([] { return resourceSettings(true); })},
        {"appointments-hours", db(workingHours)},
        {"users-card", db([] { return users(true); })},
        {"password", db([] { return LaunchedShot<TFormUserPasswordChange>(OpenPasswordChange); })},
        {"tariff-page", db([] { return pageShot<TTariffPage>(SettingsCaption, &TTariffPage::B1Click); })},
        {"tariff-list",
         db([] { return pageShot<TTariffPage>(SettingsCaption, &TTariffPage::B1Click, &TTariffPage::ComboTarife); })},
        {"procedure", db([] {
             // The page is entered through B1Click, as the tariff-page shot does, before
             // NewProcedure opens the procedure form.
             return fromPageShot<TTariffPage, TLib_Ayarlar_FormYeniTarife>(SettingsCaption, [](TTariffPage &p) {
                 p.B1Click();
                 p.NewProcedure();
             });
         })},
        {"definitions", db([] {
             return LaunchedShot<TLib_Utilities_FormTanim>([] {
                 OpenDefinitionTable(QStringLiteral("TELEFON_KONU"), QStringLiteral("2200"), QStringLiteral("none"));
             });
         })},
        {"definition-colours", db([] {
             return LaunchedShot<TLib_Ayarlar_FormTanimlama>(
                 [] { OpenColourDefinitions(QStringLiteral("RANDEVUKONU"), QStringLiteral("2200")); });
         })},
        {"survey", db([] {
             // Each settings-page shot from here on enters its page and then adds a new row, so
             // the row-editing form opens over the page.
             return fromPageShot<TSurveyPage, TLib_Ayarlar_FormAnket>(SettingsCaption, [](TSurveyPage &p) {
                 p.Enter();
                 p.NewRow();
             });
         })},
        {"treatment-state", db([] {
             return fromPageShot<TTreatmentStatePage, TLib_Ayarlar_FormTedaviDurum>(SettingsCaption,
                                                                                    [](TTreatmentStatePage &p) {
                                                                                        p.Enter();
                                                                                        p.NewRow();
                                                                                    });
         })},
        {"payment-state", db([] {
             return fromPageShot<TPaymentStatePage, TLib_Ayarlar_FormOdemeDurumuEkle>(SettingsCaption,
                                                                                      [](TPaymentStatePage &p) {
                                                                                          p.Enter();
                                                                                          p.NewRow();
                                                                                      });
         })},
        {"patient-group", db([] {
             return fromPageShot<TPatientGroupPage, TLib_Ayarlar_FormHastaGrubuEkle>(SettingsCaption,
                                                                                     [](TPatientGroupPage &p) {
                                                                                         p.Enter();
                                                                                         p.NewRow();
                                                                                     });
         })},
        {"province", db([] {
             return fromPageShot<TProvincePage, TLib_Ayarlar_FormYeniIl>(SettingsCaption, [](TProvincePage &p) {
                 p.Enter();
                 p.NewRow();
             });
         })},
        {"units", db([] { return pageShot<TUnitPage>(SettingsCaption, &TUnitPage::Enter); })},
        {"unit", db([] {
             // The unit list uses the same page: the "units" shot shows the page alone, and this
             // one opens a new unit's form from it.
             return fromPageShot<TUnitPage, TLib_Ayarlar_FormUnit>(SettingsCaption, [](TUnitPage &p) {
                 p.Enter();
                 p.NewRow();
             });
         })},
        {"field-entry", db([] {
             return LaunchedShot<TLib_Utilities_FormAlanEkle>([] {
                 QString entered;
                 // Whatever is entered lands in a local string and is thrown away.
                 OpenFieldEntry(QStringLiteral("Barkod"), entered);
             });
         })},
        {"ministry", db([] { return pageShot<TMinistryPage>(SettingsCaption); })},
        {"mobile", db([] { return pageShot<TMobilePage>(SettingsCaption); })},
        {"pick-procedure", db([] {
             return LaunchedShot<TLib_Search_FormIslemAra>([] {
                 TClientDataSet chosen;
                 PickTariffProcedures(chosen, QStringLiteral("1"));
             });
         })},
        {"pick-labwork", db([] {
             return LaunchedShot<TLib_Search_FormDentalLabIslemBul>([] {
                 TClientDataSet chosen;
                 PickLabWork(chosen, QStringLiteral("L1"));
             });
         })},
        {"pick-patient-details", db([] {
             return LaunchedShot<TLib_Search_FormHastaDetayi>([] { ShowPatientDetails(QStringLiteral("P1")); });
         })},
        {"pick-rating", db(rating)},
        {"pick-consent", db([] {
             return LaunchedShot<TLib_Search_FormDijitalForm>(
                 [] { ShowSignedConsentForms(QStringLiteral("P1"), QStringLiteral("00"), QStringLiteral("TVK01")); });
         })},
        {"pick-consent-report", db([] {
             return LaunchedShot<TLib_Search_FormDijitalFormAll>(
                 [] { ShowConsentFormReport(QStringLiteral("00"), QStringLiteral("TVK01")); });
         })},
    };
    // The same static table is returned on every call.
    return all;
}
