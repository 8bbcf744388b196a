/*
 * Supplies writers for six layout files that the database has no rows for. Each writer only begins
 * its single record type under the layout's title and writes no record. It reports the record
 * width that its factory gives, so the factories below differ only in title and width.
 */
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// Files that the court's layout requires but for which the accounting database
// keeps no data: each holds only its trailer, as wide as the layout's records.
namespace generation::writers {

namespace {

// One class serves every data-less file: it holds nothing but a title and a width.
class TrailerOnlyWriter final : public Writer
{
public:
    constexpr TrailerOnlyWriter(std::string_view description, FileWidth width)
        : m_description(description), m_width(width)
    {
    }

    FileWidth fileWidth() const override { return m_width; }
    // No query is opened and no line is written; only the record type is begun.
    void write(WriterContext& ctx) override { ctx.beginRecordType(m_description); }

private:
    // Every factory passes a string literal, which lives for the whole program, so the view never
    // dangles.
    std::string_view m_description;
    FileWidth m_width;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_CVC()
{
    return std::make_unique<TrailerOnlyWriter>("10 – Cadastro de Veículos em Situação de Consumo / Combustível",
                                               FileWidth{262});
}

std::unique_ptr<Writer> ANEXO_II_ECL()
{
    return std::make_unique<TrailerOnlyWriter>(
        "10 – Detalhamento da Movimentação de Combustível/Lubrificante em Estoque", FileWidth{76});
}

std::unique_ptr<Writer> ANEXO_II_DFR()
{
    return std::make_unique<TrailerOnlyWriter>("10 – Detalhamento da Fonte de Recurso", FileWidth{213});
}

std::unique_ptr<Writer> ANEXO_II_DIC()
{
    return std::make_unique<TrailerOnlyWriter>("10 – Detalhamento da Dívida Consolidada", FileWidth{216});
}

std::unique_ptr<Writer> ANEXO_II_DCL()
{
    return std::make_unique<TrailerOnlyWriter>("10 – Detalhamento dos Dados Complementares à LRF", FileWidth{90});
}

std::unique_ptr<Writer> ANEXO_II_PAR()
{
    return std::make_unique<TrailerOnlyWriter>("10 – Detalhamento da Projeção Atuarial do RPPS", FileWidth{53});
}

} // namespace generation::writers
