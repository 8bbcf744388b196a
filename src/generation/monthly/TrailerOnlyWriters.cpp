/*
 * Each ANEXO_II_ method supplies only its file code, its record description and the number it
 * passes to Fechar_Arquivo, and writeTrailerOnly creates, labels and closes the file with no
 * record in between.
 */
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"

// Files that the court's layout requires but for which the accounting database
// keeps no data: each holds only its trailer, as wide as the layout's records.
namespace generation {

void GeraDudod2016::writeTrailerOnly(const QString& code, const QString& description, int blanks)
{
    // The name is the code followed by the run's MesAno; when Criar_Arquivo fails nothing else
    // happens, so neither DescrREG nor the label change. DescrREG is set first because the label
    // is built from it.
    m_state.NomeARQ = code + m_state.MesAno;
    if (!Criar_Arquivo())
        return;
    m_state.DescrREG = description;
    host().setLabel(RunLabel::LabRegAtu, QStringLiteral("Gerando Registro ") + m_state.DescrREG);
    Fechar_Arquivo(blanks);
}

void GeraDudod2016::ANEXO_II_CVC()
{
    writeTrailerOnly(QStringLiteral("CVC"),
                     QStringLiteral("10 – Cadastro de Veículos em Situação de Consumo / Combustível"), 254);
}

void GeraDudod2016::ANEXO_II_ECL()
{
    writeTrailerOnly(QStringLiteral("ECL"),
                     QStringLiteral("10 – Detalhamento da Movimentação de Combustível/Lubrificante em Estoque"), 68);
}

void GeraDudod2016::ANEXO_II_DFR()
{
    writeTrailerOnly(QStringLiteral("DFR"), QStringLiteral("10 – Detalhamento da Fonte de Recurso"), 205);
}

void GeraDudod2016::ANEXO_II_DIC()
{
    writeTrailerOnly(QStringLiteral("DIC"), QStringLiteral("10 – Detalhamento da Dívida Consolidada"), 208);
}

void GeraDudod2016::ANEXO_II_DCL()
{
    writeTrailerOnly(QStringLiteral("DCL"), QStringLiteral("10 – Detalhamento dos Dados Complementares à LRF"), 82);
}

void GeraDudod2016::ANEXO_II_PAR()
{
    writeTrailerOnly(QStringLiteral("PAR"), QStringLiteral("10 – Detalhamento da Projeção Atuarial do RPPS"), 45);
}

} // namespace generation
