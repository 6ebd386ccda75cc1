// The statements of the treatment chart.  The patient key, the branch and the
// keys read from the patient's card go in quoted and escaped.
#pragma once
#include <QDate>
#include <QString>

// " AND FATURALIMI = 'E'" in invoice mode "2" (reports count only invoiced
// treatments), else empty.
QString InvoiceCondition(const QString &invoiceMode);

QString PatientCardSelect(const QString &patient);
QString TariffHeaderSelect(const QString &priceList);
// The operation catalogue offered for the price list `suffix`: not deleted,
// not hidden in that list, by SIRANO; `language` "1" or "2" takes the names
// from ISLEMADI1 or ISLEMADI2.
QString CatalogueSelect(int suffix, const QString &language);

// Every not deleted row of the patient, newest first.
QString ChartRowsSelect(const QString &patient, const QString &invoiceCondition);
// The right-hand lists: the rows of kind `dpt` ("DT", "D").
QString SideListSelect(const QString &patient, const QString &dpt, const QString &invoiceCondition);
// The rows that make the episodes of kind `dpt` ("DT", "DP"), whatever the invoice mode.
QString EpisodeRowsSelect(const QString &patient, const QString &dpt);
// The episode headers of kind `cardKind` ("T", "P").
QString EpisodeHeadersSelect(const QString &patient, const QString &cardKind);

QString DoctorsSelect();
QString DoctorSelect(const QString &doctorId);

// The scope of the chart's settings rows: " ROWNO = '1'" or, for a user of a
// branch whose clinic keeps them per branch, " SUBE_ID= '<branch>'".
QString SettingsScope(const QString &branch, const QString &perBranch);
QString ChartSettingsSelect(const QString &scope);
QString MessagesSelect(const QString &scope);

QString AnamnesisSelect(const QString &patient);
QString FollowUpNotesSelect(const QString &patient);
QString ToothNotesSelect(const QString &patient);

// --- Adding rows --------------------------------------------------------------------
// The one catalogue row of `operationId`, names as the catalogue shows them.
QString ActiveOperationSelect(const QString &operationId, const QString &language);
// The patient's treatments of the operation done on or after `since`.
QString RepeatRowsSelect(const QString &patient, const QString &operationId, const QDate &since);
// The patient's not deleted rows of kind `dpt` of the operation on a tooth
// whose text holds `tooth`; `episode` above 0 narrows them to one episode.
QString SameOperationSelect(const QString &patient, const QString &dpt, const QString &operationId, int episode,
                            const QString &tooth);
// The active mark of the episode's rows.
QString EpisodeActiveSelect(const QString &patient, const QString &dpt, int episode);
QString NewChartRowSelect();
// The kind of operations of a doctor's own menu (TEDAVI_ISLEM_TURU row `kind`).
QString OperationKindSelect(const QString &kind);
QString LastVisitUpdate(const QString &patient, const QDate &day);
