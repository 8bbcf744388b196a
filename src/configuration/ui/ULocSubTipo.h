#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace configuration::ui {

// `TFrmLocSubTipo` (unit `ULocSubTipo`, "Pesquisa Tipo de Lançamento de Ficha
// Extra Orçamentária"): the registry's rows whose subtype or breakdown
// description contains the typed text (every row when empty); "Confirmar" or
// a double click chooses one.
class TFrmLocSubTipo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLocSubTipo(QWidget* parent = nullptr);

    QLineEdit* EdLocalizar() const { return m_localizar; }
    platform::ClientDataSet& CdsLocSubTipo() { return m_tipos; }
    // The CODIGO of the row chosen, once accepted.
    std::optional<int> escolhido() const;

    void pesquisar();

private:
    platform::ClientDataSet m_tipos{QStringLiteral("CdsLocSubTipo")};
    QLineEdit* m_localizar = nullptr;
};

} // namespace configuration::ui
