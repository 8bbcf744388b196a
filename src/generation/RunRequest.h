#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace generation {

// One item of the file-choice check list (CheckTXT).
struct FileChoice
{
    QString text;
    bool checked = false;
};

// A drop-down list as the run reads it: its text and position (-1: none).
struct ComboState
{
    QString text;
    int itemIndex = -1;
};

// The entity number in front of an item of the entity list ("0003 - …"
// gives 3); nothing when the item does not start with one. The one place
// that reads it.
inline std::optional<int> entityNumberOf(const QString& item)
{
    bool ok = false;
    const int n = item.left(4).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// What the user asked for, read from the generation window once, when
// "Confirmar" starts a run. The engine derives everything else from it and
// the database; nothing after reads a widget or parses the lists' texts.
struct RunRequest
{
    ComboState tipo;     // ComboTipo: "SUBANEXO I - PPA - LDO - LOA" (0) or "SUBANEXO II - BALANCETES" (1)
    ComboState entidade; // ComboTipoENT: "0003 - FUNDO MUNICIPAL DE SAÚDE"
    ComboState mes;      // ComboMes: "06 - JUNHO"
    QString local;       // EdtLocal: the output folder
    QString orgao;       // EdtOrgao
    QString unidade;     // EdtUnidade
    QString datIni;      // EdDatIni, "dd.mm.yyyy"
    QString datFim;      // EdDatFim
    bool periodShown = false; // the period edits were shown (double-click on the input panel)
    std::vector<FileChoice> choices; // CheckTXT, in order

    bool monthly() const { return tipo.itemIndex == 1; }
    // The entity number in front of the entity item (entityNumberOf).
    std::optional<int> entityNumber() const { return entityNumberOf(entidade.text); }
    // The month's two digits in front of the month item ("06 - JUNHO" gives "06").
    QString month() const { return mes.text.left(2); }
    // The output folder ending in "/".
    QString folder() const { return local.isEmpty() || local.endsWith(u'/') ? local : local + u'/'; }
    bool anyChosen() const
    {
        for (const FileChoice& c : choices)
            if (c.checked)
                return true;
        return false;
    }
};

} // namespace generation
