#pragma once

#include "configuration/DevolucaoDuodecimo.h"
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// A lookup of the extra-budget movements a devolution may annul, opened for
// one devolution and linking to it whatever row the window shows meanwhile:
// Enter or a double click checks the movement and links it, Esc closes.
class PesquisaMovimentoExtra : public QDialog
{
    Q_OBJECT

public:
    struct Tipo
    {
        const char* nomeObjeto;
        const char* legenda;
        const char* titulo;
        void (*abrir)(platform::ClientDataSet&, platform::DataProvider&, const Devolucao&);
        std::optional<QString> (*recusa)(const Devolucao&, double, const QString&, const QString&);
        void (*vincular)(platform::ClientDataSet&, int, int);
    };
    PesquisaMovimentoExtra(const Tipo& tipo, platform::ClientDataSet& devolucoes, const Devolucao& devolucao,
                           QWidget* parent);
    ~PesquisaMovimentoExtra() override;

    app::GradeRegistro* DbgPesquisa() const { return m_grade; }
    platform::ClientDataSet& CdsPesquisa() { return m_movimentos; }
    // Links the current movement when the checks allow it, and closes.
    void Transferir();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Tipo& m_tipo;
    platform::ClientDataSet& m_devolucoes;
    Devolucao m_devolucao;
    platform::ClientDataSet m_movimentos{QStringLiteral("CdsPesquisa")};
    app::GradeRegistro* m_grade = nullptr;
};

// `TFrmPesqTransfDuodecimo` (F3, "Pesquisar Transferências Realizadas"): the
// extra-budget payments of the devolution's origin.
class TFrmPesqTransfDuodecimo : public PesquisaMovimentoExtra
{
    Q_OBJECT
public:
    TFrmPesqTransfDuodecimo(platform::ClientDataSet& devolucoes, const Devolucao& d, QWidget* parent);
};

// `TFrmPesqArrecExtra` (F4, "Pesquisar Receitas Extras Realizadas"): the
// extra-budget receipts of the devolution's destination.
class TFrmPesqArrecExtra : public PesquisaMovimentoExtra
{
    Q_OBJECT
public:
    TFrmPesqArrecExtra(platform::ClientDataSet& devolucoes, const Devolucao& d, QWidget* parent);
};

// `TFrmConfigDevolucaoDuodecimo` (unit `UConfigDevolucaoDuodecimo`,
// "Configurar Devolução de Duodécimo"): every devolution of a monthly
// transfer with the payment (F3) and the receipt (F4) it annuls; Delete
// clears both links; "Confirmar" saves them.
class TFrmConfigDevolucaoDuodecimo : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmConfigDevolucaoDuodecimo(QWidget* parent = nullptr);
    ~TFrmConfigDevolucaoDuodecimo() override;

    app::GradeRegistro* DbgFichas() const { return m_grade; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    platform::ClientDataSet& CdsDevolucao() { return m_devolucoes; }

    // F3 and F4: a lookup for the current devolution, shown without blocking.
    TFrmPesqTransfDuodecimo* PesquisarPagamentos();
    TFrmPesqArrecExtra* PesquisarReceitas();
    void ApagarVinculos();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::ClientDataSet m_devolucoes{QStringLiteral("CdsDevolucao")};
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
    bool m_aberta = false;
};

} // namespace configuration::ui
