#pragma once

#include "UMy.h"

#include <QList>
#include <QString>
#include <optional>

// The daily norm: kilocalories and Б, Ж, У, kept in setting.ini (section "Norma"), and what a
// day's entries make of it.

enum class TPol { Male, Female };

// What the formula needs to know about a person.
struct TPerson {
    TPol pol = TPol::Male;
    int vozrast = 0;   // years
    double rost = 0;   // cm
    double ves = 0;    // kg
    int aktivnost = 0; // index into Activities()
    bool operator==(const TPerson &) const = default;
};

// The levels of activity from the least to the most: the factor the resting energy is
// multiplied by, and the level's name as the norm dialog offers it.
struct TActivity {
    double factor;
    QString name;
};
const QList<TActivity> &Activities();

// The resting energy by the Mifflin–St Jeor formula (men 10·W + 6,25·H − 5·A + 5, women the
// same − 161) times the activity's factor, kcal per day, not rounded.
double MifflinKkal(const TPerson &person);

// How the norm gives Б, Ж, У: in grams, or as shares of the energy in percent.
enum class TNormaVid { Gramm, Doli };

struct TNorma {
    double kkal = 0; // 0: no norm set
    TNormaVid vid = TNormaVid::Doli;
    // Grams or percent, as `vid` says.
    double bel = DefaultDoli[0];
    double zir = DefaultDoli[1];
    double ugl = DefaultDoli[2];
    // The person the kilocalories were last computed for.
    std::optional<TPerson> person;

    static constexpr double DefaultDoli[3] = {15, 30, 55};
    bool IsSet() const { return kkal > 0; }
    bool operator==(const TNorma &) const = default;
};

// The norm in grams. Shares of energy become grams as the day's shares are counted: 4,1 kcal
// per gram of protein and of carbohydrate, 9,3 per gram of fat.
struct TNormaGrams {
    double kkal = 0, bel = 0, zir = 0, ugl = 0;
};
TNormaGrams NormaGrams(const TNorma &norma);
// Grams of Б, Ж, У as the shares of their energy in percent, counted as the day's shares are
// (the carbohydrates' the rest to 100); the default shares for no grams at all. What the
// dialog shows when the user switches from grams to shares.
QList<double> GramsToDoli(double bel, double zir, double ugl);

// The norm as setting.ini keeps it; a missing or unreadable section is no norm, with the
// default shares.
TNorma ReadNorma();
void WriteNorma(const TNorma &norma);

// A number typed into a field of the norm or of the day: the value, or what is wrong with the
// text in Russian, for the field to say.
struct TFieldValue {
    double value = 0;
    QString error; // empty when the text is a number within the field's limits
    bool Ok() const { return error.isEmpty(); }
};
TFieldValue ReadVes(const QString &text);       // kg, 20 to 400
TFieldValue ReadVozrast(const QString &text);   // whole years, 10 to 120
TFieldValue ReadRost(const QString &text);      // cm, 100 to 250
TFieldValue ReadNormaKkal(const QString &text); // kcal per day, 500 to 10 000
TFieldValue ReadGramm(const QString &text);     // g per day, 0 to 1 000
TFieldValue ReadDolya(const QString &text);     // percent of the energy, 0 to 100
// Empty when the shares make 100 % (to the shown decimal); otherwise what is wrong.
QString DoliError(double bel, double zir, double ugl);

// The main window's line under the day totals: "Норма 2 100 ккал, осталось 640" or
// "Норма 2 100 ккал, больше на 120"; empty without a norm.
QString NormaLine(const TNorma &norma, double eatenKkal);
// The day's kilocalories as its totals show them.
double DayKkal(const TArraySave &items);

// One line of a day against the norm: kcal, Б, Ж or У.
struct TNormaRow {
    QString eaten;
    QString norm;    // empty without a norm
    QString left;    // "640" or "больше на 120"; empty without a norm
    int percent = 0; // of the norm eaten, whole; 0 without a norm
    bool over = false;
};
// The kcal, Б, Ж and У lines of a day's entries against the norm.
QList<TNormaRow> NormaRows(const TArraySave &items, const TNorma &norma);
