// Reading the readable source of the shipped default data:
//   rows.txt       "[TABLE]" starts a table, its next line names the columns,
//                  each further line is a row; cells are separated by "|",
//                  an empty cell is left empty; "#" starts a comment line.
//   provinces.txt  one province a line: code|name|district, district, ...
// Shared by the generator of data/DefaultData and the test that keeps the
// two in step.
#pragma once

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct TSourceTable {
    QStringList columns;
    std::vector<QStringList> rows;
};

inline QMap<QString, TSourceTable> ParseDefaultRows(const QString &text)
{
    QMap<QString, TSourceTable> tables;
    TSourceTable *current = nullptr;
    bool wantColumns = false;
    int lineNo = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &tables[line.mid(1, line.size() - 2).trimmed().toUpper()];
            wantColumns = true;
            continue;
        }
        if (!current)
            throw std::runtime_error("row before the first [TABLE], line " + std::to_string(lineNo));
        QStringList cells = line.split(QLatin1Char('|'));
        for (QString &cell : cells)
            cell = cell.trimmed();
        if (wantColumns) {
            current->columns = cells;
            wantColumns = false;
        } else if (cells.size() != current->columns.size()) {
            throw std::runtime_error("wrong number of cells, line " + std::to_string(lineNo));
        } else {
            current->rows.push_back(cells);
        }
    }
    return tables;
}

// ILLER and ILCELER from provinces.txt: names in Turkish capitals, every
// province of country 215 (Türkiye), district keys province code + number.
inline void AddProvinces(const QString &text, QMap<QString, TSourceTable> &tables)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    TSourceTable &provinces = tables[QStringLiteral("ILLER")];
    TSourceTable &districts = tables[QStringLiteral("ILCELER")];
    provinces.columns = {QStringLiteral("ILKODU"), QStringLiteral("ILADI"), QStringLiteral("ULKE_KODU")};
    districts.columns = {QStringLiteral("ROWNO"), QStringLiteral("ILKODU"), QStringLiteral("ILCEADI")};
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() != 3)
            throw std::runtime_error("province line without three parts: " + line.toStdString());
        const QString code = parts[0].trimmed();
        provinces.rows.push_back({code, turkish.toUpper(parts[1].trimmed()), QStringLiteral("215")});
        int n = 0;
        for (const QString &district : parts[2].split(QLatin1Char(','))) {
            if (district.trimmed().isEmpty())
                continue;
            districts.rows.push_back({code + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), code,
                                      turkish.toUpper(district.trimmed())});
        }
    }
}
