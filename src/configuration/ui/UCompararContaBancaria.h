#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace platform::db {
class Connection;
class DbDataProvider;
} // namespace platform::db

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmCompararContaBancaria` (unit `UCompararContaBancaria`): this year's
// accounts with an opening balance ("2016", the class editable) beside last
// year's accounts that closed with a balance ("2015", from last year's
// database), so that each class is set as the year before; "Gravar" writes
// the edited classes. Serves the exercise 2016 only.
class TFrmCompararContaBancaria : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCompararContaBancaria(QWidget* parent = nullptr);
    ~TFrmCompararContaBancaria() override;

    app::GradeRegistro* Dbxml() const { return m_grade; }
    app::GradeRegistro* Dbxml2() const { return m_grade2; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& CdsCon() { return m_con; }
    platform::ClientDataSet& CdsCon2() { return m_con2; }

    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<platform::db::Connection> m_conexao2;
    std::unique_ptr<platform::db::DbDataProvider> m_provedor2;
    platform::ClientDataSet m_con{QStringLiteral("CdsCon")};
    platform::ClientDataSet m_con2{QStringLiteral("CdsCon2")};
    bool m_aberta = false;

    app::GradeRegistro* m_grade = nullptr;
    app::GradeRegistro* m_grade2 = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
