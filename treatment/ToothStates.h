// The state of every tooth slot: which model groups are drawn, in which
// colour and whether transparent, rebuilt from the chart's rows by replaying
// their state keywords.
#pragma once
#include <QString>
#include <array>
#include <vector>

class TClientDataSet;

struct TPartColor {
    float R = 0, G = 0, B = 0;
    bool operator==(const TPartColor &) const = default;
};

// Slots 1..100 and parts 1..100; element 0 of each is unused.
constexpr int SlotCount = 100;
constexpr int PartCount = 100;
// Model groups are matched against parts 1..DrawnPartCount; parts above
// carry names and colours only.  Part 51 is the lingual fracture.
constexpr int DrawnPartCount = 51;

struct TToothState {
    std::array<QString, PartCount + 1> Names;
    std::array<TPartColor, PartCount + 1> Colors{};
    std::array<bool, PartCount + 1> Transparent{};
};

// The chart's three check boxes that shape the palates.
struct TChartSwitches {
    bool UpperJaw = true;    // "Üst Çene"
    bool LowerJaw = true;    // "Alt Çene"
    bool Transparent = true; // "Transparant"
};

// One chart row as the replay reads it (TEDAVI with the operation's MODELADI).
struct TToothStateRow {
    QString DisId;        // DIS_ID: "11,12,"
    QString Dpt;          // DPT: "D", "DP", "DT"
    QString TedaviNo;     // TEDAVINO
    QString ModelAdi;     // MODELADI: the state keyword
    QString YapilanBolge; // YAPILANBOLGE: treated surfaces, "MOD"
};

// The chart's views: diagnosis, treatment, plan.
enum class TChartView { Diagnosis, Treatment, Plan };

class TToothStates {
  public:
    std::array<TToothState, SlotCount + 1> Slots;
    int TransparencyMode = 1; // 1 or 2, from Screen.ini
    TChartSwitches Switches;

    TToothState &operator[](int slot) { return Slots[size_t(slot)]; }
    const TToothState &operator[](int slot) const { return Slots[size_t(slot)]; }

    void ResetToothState(int slot);
    // `surfaces` is the row's YAPILANBOLGE, read by the filling keywords.
    void ApplyToothState(const QString &keyword, int slot, const QString &surfaces = {});
    void RebuildToothStates(const std::vector<TToothStateRow> &rows, TChartView view, const QString &planNo);
    // The palates after the chart's check boxes changed.
    void ApplyChartSwitches();

  private:
    void showCrown(int slot);
    void applyFilling(const QString &keyword, int slot, const QString &surfaces);
    void applyProsthesisPiece(int tooth);
    void setPart(int slot, int part, const QString &name, TPartColor color);
    bool crowned(int slot) const;
    bool rootless(int slot) const;
};

// The teeth a DIS_ID names, in ascending order: two-digit numbers each
// followed by ",", the last comma optional.
std::vector<int> TeethOfDisId(const QString &disId);

// Whether a row of `dpt` and `tedaviNo` shapes the teeth in `view`.
bool RowShowsInView(const QString &dpt, const QString &tedaviNo, TChartView view, const QString &planNo);

// The chart's rows, in dataset order.
std::vector<TToothStateRow> ToothStateRows(TClientDataSet &rows);
