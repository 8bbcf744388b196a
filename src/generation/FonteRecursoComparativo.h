#pragma once

#include "generation/RunHooks.h"
#include "generation/framework/CrossCheck.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <QString>

namespace generation {

class GeraDudod2016;

// The bank account by resource source cross-check of a monthly run. The
// bank-account file (CTB, written last) states per account, source and
// direction the money that entered ("ENT") and left ("SAI") each account in
// the month; the other files that move money through an account (REC, ARE,
// EXT, AEX, OPS, AOP, TRB, TFR) state the same movements from the side of the
// operation. Their amounts are added up in the engine's table CdsFR, one
// column per file, and a row whose CTB amount differs, in cents, from the sum
// of the others is marked ERRO = "ERRO". The table is the file
// "FONTES_RECURSOS.XML" of the output folder chosen on screen (not its
// subfolder), which the run reloads at its end for the page "Erros dos
// Saldos" (its rows with ERRO = 'ERRO').
//
// It is kept only when the whole monthly return is ticked ("Marcar/Desmarcar
// Todos."): every item of the file list that can be ticked is ticked.
//
// The file holds the state after the last amount added: it is saved after
// every amount, except while a CrossCheckBatch is open, which saves once when
// it closes.
class FonteRecursoComparativo : public CrossCheckSetup, public CrossCheck
{
public:
    // Installed on `run` (GeraDudod2016::setCrossCheckSetup); the writers of
    // that run reach it through GravarARQ_FR_Comparativo(run, ...).
    explicit FonteRecursoComparativo(GeraDudod2016& run);
    ~FonteRecursoComparativo() override;
    FonteRecursoComparativo(const FonteRecursoComparativo&) = delete;
    FonteRecursoComparativo& operator=(const FonteRecursoComparativo&) = delete;

    // The one of the run, or nullptr when another cross-check is installed.
    static FonteRecursoComparativo* of(const GeraDudod2016& run);

    // Before the first monthly writer: deletes the old file, defines CdsFR
    // anew and saves it empty.
    void CriarARQ_FR_Comparativo(GeraDudod2016& run) override;

    // Adds `Valor` to the column `Registro` (the file code) of the row of the
    // account, source and direction; recomputes the row's ERRO; saves.
    void GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta, const QString& DV,
                                  const QString& TC, const QString& FR, const QString& TIPO, const QString& Registro,
                                  platform::Currency Valor) override;

    // Whether the cross-check is kept in this run (the whole return ticked).
    bool ativo() const;

    // Saves the table now when amounts were added since it was last saved.
    void salvar();

    // The display form of the amounts on the page "Erros dos Saldos"
    // ("###,###,###,##0.00": "1.234,56").
    static QString textoValor(platform::Currency valor);

private:
    friend class CrossCheckBatch;

    QString caminho() const;

    GeraDudod2016& m_run;
    QString m_caminho;
    QHash<QString, platform::Bookmark> m_linhas; // key of a row -> the row in CdsFR
    int m_lotes = 0;
    bool m_pendente = false;
};

// Writers call this, right after writing the record that moves the money,
// with the normalised account of VerificaTipoContaCorrente (VarBanco,
// VarAgencia, VarContaCor, VarDigVerif, VarTipoConta). Does nothing when the
// run has no cross-check installed or does not keep it.
void GravarARQ_FR_Comparativo(GeraDudod2016& run, const QString& Banco, const QString& Agencia, const QString& Conta,
                              const QString& DV, const QString& TC, const QString& FR, const QString& TIPO,
                              const QString& Registro, platform::Currency Valor);

// While one exists, the amounts added are kept in memory and the file is
// written once when the last open batch ends (also when it ends by an
// exception). The run opens one around each writer, so the file is written
// once per file rather than once per amount, with the same final content; the
// views of CdsFR hear of the batch's changes once, when it ends.
class CrossCheckBatch
{
public:
    explicit CrossCheckBatch(GeraDudod2016& run);
    ~CrossCheckBatch() noexcept(false);
    CrossCheckBatch(const CrossCheckBatch&) = delete;
    CrossCheckBatch& operator=(const CrossCheckBatch&) = delete;

private:
    FonteRecursoComparativo* m_comparativo;
};

} // namespace generation
