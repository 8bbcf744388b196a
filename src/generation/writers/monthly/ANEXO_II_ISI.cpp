/*
 * Writes the ISI file for the month as a single record 10 that opens no dataset. The supplier's
 * data comes from supplierIdentity(), and the system version comes from app::GetBuildInfo().
 * Progress is set to one step, and that step is taken after the record has been written.
 */
#include "app/Funcoes.h"
#include "generation/SupplierIdentity.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// The software supplier and the version of the program that wrote the monthly
// return (ISI + MesAno). It reads no table: the supplier's identity is the
// installation's, the same as the planning return's.
namespace generation::writers {

namespace {

using namespace generation::layout;

// The record is 638 characters wide. The fixed "2", "0" and three "1" fields, together with the
// 100 blank positions, take no values. The 14 values in write() therefore fill the fourteen text
// and digits fields in order, from the supplier's CNPJ to the system version.
constexpr auto kRegistro10 = recordLayout(638, "10 – Arquivo das Informações do Sistema de Informática",
                                          {fixed("10"),
                                           text("CNPJ do Fornecedor", 14),
                                           fixed("2"),
                                           text("Nome do Fornecedor", 100),
                                           text("Logradouro do Fornecedor", 50),
                                           text("Bairro do Fornecedor", 20),
                                           text("Cidade do Fornecedor", 20),
                                           text("UF do Fornecedor", 2),
                                           digits("CEP do Fornecedor", 8),
                                           digits("Telefone do Fornecedor", 10),
                                           text("E-mail do Fornecedor", 80),
                                           digits("CPF do Responsável", 11),
                                           text("Nome do Responsável", 50),
                                           text("E-mail do Responsável", 100),
                                           text("Nome do Sistema", 50),
                                           text("Versão do Sistema", 10),
                                           fixed("0"),
                                           blanks(100),
                                           fixed("1"),
                                           fixed("1"),
                                           fixed("1")});

class IsiWriter final : public Writer
{
public:
    // The file's width is taken from this file's only record layout.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        // Record type 10 is begun before the progress total is set and before the single write.
        ctx.beginRecordType(kRegistro10);
        ctx.setProgressTotal(1);
        const SupplierIdentity id = supplierIdentity();
        // The order of the values must follow the layout's fields. The version field receives
        // app::OnlyDigit applied to the build info, and must fit the 10 positions of "Versão do
        // Sistema".
        ctx.write(kRegistro10, {id.cnpj, id.nome, id.endereco, id.bairro, id.cidade, id.uf, id.cep, id.telefone,
                                id.email, id.cpfResponsavel, id.nomeResponsavel, id.emailResponsavel, id.nomeSistema,
                                app::OnlyDigit(app::GetBuildInfo())});
        // This is the one progress step announced by setProgressTotal(1).
        ctx.step();
    }
};

} // namespace

// Returns a new ISI writer, owned by the caller.
std::unique_ptr<Writer> ANEXO_II_ISI()
{
    return std::make_unique<IsiWriter>();
}

} // namespace generation::writers
