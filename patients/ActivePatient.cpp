/*
 * Saves the session's active patient key to Hasta.ini, or resets the session to no active patient.
 */
#include "ActivePatient.h"

#include "FileNames.h"
#include "Session.h"

#include <QSaveFile>

void WriteActivePatientFile()
{
    QSaveFile file(ResolvePath(ProgramFolder, QStringLiteral("Hasta.ini")));
    // QSaveFile replaces Hasta.ini only on commit, so a failed open or write keeps the old file.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArrayLiteral("[AKTIF_HASTA]\r\nHasta=") + ActivePatientId.toUtf8() + QByteArrayLiteral("\r\n"));
    file.commit();
}

void ForgetActivePatient()
{
    ActivePatientId = QStringLiteral("none");
    ActivePatientFirstName = QStringLiteral("Seçilmemiş");
    ActivePatientSurname.clear();
}
