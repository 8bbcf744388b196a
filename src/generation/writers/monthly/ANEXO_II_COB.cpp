#include "app/Funcoes.h"
#include "components/EChkCPF.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// The works register of the entity with the first inspector of each works
// (COB + MesAno): every works, whatever its state, every month.
namespace generation::writers {

namespace {

using namespace generation::layout;

constexpr auto kRegistro10 = recordLayout(
    324, "10 – Cadastro de Obras em Andamento",
    {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Código da Obra", 4),
     digits("Ano da Obra", 4), text("Especificação da Obra", 100), digits("Latitude", 8), digits("Longitude", 8),
     text("Unidade de Medida", 2), digits("Quantidade", 5), text("Endereço da Obra", 100), text("Bairro da Obra", 20),
     text("Nome do Fiscal de Obra", 50), taxNumber("CPF do Fiscal de Obra", 11)});

// The works in the order of their code, each with its first inspector by the
// inspectors' registry key: name and CPF come from that one person.
constexpr WriterQuery kObras{
    "obras",
    "SELECT C.SEQUENCIAL AS CODOBRA, C.ANO AS ANOOBRA, C.DESCRICAO AS ESPECIFICACAO, C.LAT_INICIAL AS LATITUDE, "
    "C.LONG_INICIAL AS LONGITUDE, C.UNIDADE AS UNIDADEMEDIDA, CAST(C.QUANT AS NUMERIC(14,0)) AS QUANTIDADE, "
    "C.LOCALIZACAO AS ENDERECOOBRA, C.BAIRRO AS BAIRROOBRA, F.NOME AS NOMEFISCALOBRA, F.CPF AS CPFFISCALOBRA, "
    "F.CODIGO AS CODFISCAL "
    "FROM CADOBRA C "
    "JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
    "LEFT JOIN CADFISCAL F ON F.CODIGO = (SELECT MIN(D.NUMFISCAL) FROM CADOBRAFISCAL D "
    "JOIN CADFISCAL G ON G.CODIGO = D.NUMFISCAL WHERE D.NUMOBRA = C.SEQUENCIAL) "
    "WHERE T.EMPRESA = :EMPRESA "
    "ORDER BY C.SEQUENCIAL"};

// The court's units of measure.
const QString kUnidadesMedida = QStringLiteral("'01','02','03','04','05','06','07','11','12','13','14','15','16',"
                                               "'17','21','22','23','24','31','32','33','41','42','51','52','53',"
                                               "'54','61','62','99'");

QString col(const platform::ClientDataSet& rows, const char* name)
{
    return rows.fieldByName(QString::fromLatin1(name)).asString();
}

class CobWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& obras = ctx.open(kRegistro10, kObras, {{QStringLiteral("EMPRESA"), run.entity}});
        while (!obras.eof()) {
            const QString obra = col(obras, "CODOBRA").trimmed();
            const QString endereco = col(obras, "ENDERECOOBRA").left(100).trimmed();
            const QString bairro = col(obras, "BAIRROOBRA").left(20).trimmed();
            const QString nomeFiscal = col(obras, "NOMEFISCALOBRA").trimmed().left(50);
            const QString cpfFiscal = col(obras, "CPFFISCALOBRA");
            const QString w = QStringLiteral("Obra: ") + obra;

            // The code is written on its field's four characters; its own
            // check reports a longer one.
            QString codigo = obra;
            if (obra.size() > 4) {
                ctx.error(QStringLiteral("Código da Obra"),
                          QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. ") + w, menu::Obras);
                codigo = obra.left(4);
            }
            if (endereco.isEmpty())
                ctx.error(QStringLiteral("Endereço da Obra"),
                          QStringLiteral("O Endereço da Obra não pode ser vazio. ") + w, menu::Obras);
            if (bairro.isEmpty())
                ctx.error(QStringLiteral("Bairro da Obra"), QStringLiteral("O Bairro da Obra não pode ser vazio. ") + w,
                          menu::Obras);
            checkInspector(ctx, nomeFiscal, cpfFiscal, obra);
            const QString unidade = unitOfMeasure(ctx, col(obras, "UNIDADEMEDIDA"), w);

            ctx.write(kRegistro10, {run.organ, run.unit, codigo, col(obras, "ANOOBRA").trimmed(),
                                    col(obras, "ESPECIFICACAO").trimmed(), col(obras, "LATITUDE").trimmed().left(8),
                                    col(obras, "LONGITUDE").trimmed().left(8), unidade, quantity(obras), endereco,
                                    bairro, nomeFiscal, cpfFiscal});
            ctx.next(obras);
        }
    }

private:
    // An inspector without name and without a CPF's digit is missing; one who
    // is there must have both, and a valid CPF.
    static void checkInspector(WriterContext& ctx, const QString& nome, const QString& cpf, const QString& obra)
    {
        const bool semCpf = app::OnlyDigit(cpf).isEmpty();
        if (nome.isEmpty() && semCpf) {
            ctx.error(QStringLiteral("Fiscal de Obra"),
                      QStringLiteral("O Fiscal de Obra precisa ser cadastrado para a Obra: ") + obra,
                      menu::ObraFiscais);
            return;
        }
        if (nome.isEmpty())
            ctx.error(QStringLiteral("Nome do Fiscal de Obra"),
                      QStringLiteral("O Nome do Fiscal de Obra não pode ser vazio. Obra: ") + obra, menu::ObraFiscais);
        if (semCpf)
            ctx.error(QStringLiteral("CPF do Fiscal de Obra"),
                      QStringLiteral("O CPF do Fiscal de Obra não pode ser vazio. Obra: ") + obra, menu::FiscaisObra);
        else if (!components::TEvCheckCPF::IsValid(cpf))
            ctx.error(QStringLiteral("CPF do Fiscal de Obra"),
                      QStringLiteral("O CPF do Fiscal de Obra é inválido. Obra: ") + obra, menu::FiscaisObra);
    }

    // The unit of measure is compared as two digits ("1" is "01") and, when
    // the court accepts it, written in that form.
    static QString unitOfMeasure(WriterContext& ctx, const QString& stored, const QString& w)
    {
        const QString unidade = stored.trimmed().left(2);
        if (unidade.isEmpty()) {
            ctx.error(QStringLiteral("Unidade de Medida"),
                      QStringLiteral("A Unidade de Medida da Obra não pode ser vazio. ") + w, menu::Obras);
            return unidade;
        }
        const QString codigo = app::StrZero(unidade, 2);
        if (!kUnidadesMedida.contains(u'\'' + codigo + u'\'')) {
            ctx.error(QStringLiteral("Unidade de Medida"),
                      QStringLiteral("A Unidade de Medida da Obra é Inválida. ") + w, menu::Obras);
            return unidade;
        }
        return codigo;
    }

    // The whole quantity; the record writer cuts, and logs, one too long for
    // its five digits.
    static FieldValue quantity(const platform::ClientDataSet& obras)
    {
        const platform::Field& q = obras.fieldByName(QStringLiteral("QUANTIDADE"));
        if (q.isNull())
            return {};
        return q.asString().trimmed();
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_COB()
{
    return std::make_unique<CobWriter>();
}

} // namespace generation::writers
