/*
 * Fills the patient messaging hooks with two lambdas, each creating its own TTemplateSmsSender per
 * call, and registers them with SetPatientMessaging. The welcome SMS copies the recipients into
 * the sender and sends the "HOSGELDIN" template with no send date. The approval code hook returns
 * the sender's "True" or "False".
 */
#include "TemplateSending.h"

#include "PatientServices.h"
#include "TemplateSmsSender.h"

void InstallTemplateSending()
{
    TPatientMessaging messaging;
    messaging.SendWelcomeSms = [](const TClientDataSet &recipients, const QString &branchId) {
        TTemplateSmsSender sender;
        sender.DataSetRandevuAktifHasta().CopyPacketFrom(recipients);
        sender.BranchId = branchId;
        sender.SendTemplateSms(QStringLiteral("HOSGELDIN"), QString());
    };
    messaging.SendKvkkApprovalCode = [](const QString &country, const QString &name, const QString &mobile,
                                        const QString &code, const QString &branchId) {
        TTemplateSmsSender sender;
        sender.BranchId = branchId;
        return sender.SendKvkkApprovalCode(country, name, mobile, code);
    };
    SetPatientMessaging(std::move(messaging));
}
