#pragma once

#include "Norma.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TfNorma;
}
class QLabel;
class QLineEdit;

// The norm dialog: kilocalories per day and Б, Ж, У in grams or as shares of the energy,
// typed or computed from the person by the Mifflin–St Jeor formula. A field with a wrong
// value says what is wrong under it, and nothing is stored until every field is right.
class TfNorma : public QDialog {
    Q_OBJECT
public:
    explicit TfNorma(QWidget *parent = nullptr);
    ~TfNorma() override;

    // Opens modally on the stored norm, centred over `over`; the weight proposed for the
    // formula is `lastVes` when the diary has one. True when a norm was stored or taken away.
    bool Edit(QWidget *over, std::optional<double> lastVes);

    void RBVidClick();
    void ButRaschetClick();
    void ButOKClick();
    void ButSbrosClick();

signals:
    // The stored norm changed (or is gone).
    void NormaChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill(const TNorma &norma, std::optional<double> lastVes);
    TNormaVid Vid() const;
    // The field's number, or nothing with the field's note saying why.
    std::optional<double> Field(QLineEdit *field, QLabel *note,
                                TFieldValue (*read)(const QString &));
    // The person of the formula's fields; nothing (with notes) when a field is wrong. Fields
    // left all empty are no person when `required` is false.
    std::optional<std::optional<TPerson>> ReadPerson(bool required);
    // The three values of Б, Ж, У, checked as the shown kind demands; nothing with the note
    // saying why.
    std::optional<QList<double>> ReadBzu();
    void ClearNotes();

    std::unique_ptr<Ui::TfNorma> m_ui;
    TNormaVid fShownVid = TNormaVid::Doli;
    // The field of Б, Ж, У whose value the note under them is about.
    QLineEdit *fBzuField = nullptr;
};
