#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfImport;
}
class TImportModel;
struct TImportPlan;

// The preview of a products import: the rows of the file and what becomes of each, the
// choice for names the catalogue holds already; "Импортировать" writes them all at once.
class TfImport : public QDialog {
    Q_OBJECT
public:
    explicit TfImport(QWidget *parent = nullptr);
    ~TfImport() override;

    // Opens modally over `over` on the plan of the file `fileName`; the number of products
    // written, or 0 when the user cancelled or nothing could be imported.
    int Open(const TImportPlan &plan, const QString &fileName, const QRect &over);

    void RBClick();
    void ButImportClick();

private:
    std::unique_ptr<Ui::TfImport> m_ui;
    TImportModel *fModel;
    int fWritten = 0;
};
