/*
 * Writes four planning files through the same steps: set NomeARQ, stop when Criar_Arquivo fails,
 * set DescrREG, fill CdsAux from a query, log each missing or invalid value through Log together
 * with the screen where it is corrected, write records with RecordLine, and close with
 * Fechar_Arquivo and that file's number. A logged value never stops its record from being written.
 * IDE and ISI write at most one record each, while ORGAO and UOC loop over the query's rows, with
 * the partial progress total set to the row count. The ISI and UOC names end with the exercise.
 */
#include "app/BaseDados.h"
#include "app/ExecSQL.h"
#include "app/Funcoes.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "generation/SupplierIdentity.h"
#include "generation/Validadores.h"
#include "generation/planning/PlanningSupport.h"
#include "generation/planning/RecordLine.h"
#include "platform/text/BrFormat.h"

#include <QDate>

// The first four files of the planning return: the identification of the
// municipality and of the plan's years (IDE), the organs (ORGAO), the software
// supplier (ISI) and the budget units (UOC).
namespace generation {

using planning::col;

namespace {

// The plan's years come from its law as first passed; the first such law
// gives both, so that the two years never come from different laws.
const QString kIdentificacao =
    QStringLiteral("SELECT C.COD_MUNIC AS CODMUNICIPIO, C.MEXER AS ANOREFERENCIALOA, "
                   "(SELECT FIRST 1 P.ANOINI FROM PPA_CADASTRO P WHERE P.MODULO = 'PPA' AND P.TIPO_LANC = 'NV' "
                   "ORDER BY P.CODLEI) AS ANOINICIALPPA, "
                   "(SELECT FIRST 1 P.ANOFIM FROM PPA_CADASTRO P WHERE P.MODULO = 'PPA' AND P.TIPO_LANC = 'NV' "
                   "ORDER BY P.CODLEI) AS ANOFINALPPA "
                   "FROM CADCLI C");

// An entity extinct during the exercise still answers for it.
const QString kOrgaos =
    QStringLiteral("SELECT EMPRESA, CODAUDESP AS CODORGAO, TIPO_TCE AS TIPOORGAO, CPF_AUTORID AS CPFGESTOR, NOME "
                   "FROM TABEMPRESA "
                   "WHERE DATA_EXT IS NULL OR EXTRACT(YEAR FROM DATA_EXT) >= :ANO "
                   "ORDER BY CODAUDESP");

// The entities that hold actions of the plan: those of the plan as passed and
// those that alteration laws in force on 1 January include.
const QString kUnidades = QStringLiteral(
    "SELECT DISTINCT A.EMPRESA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNID, E.TIPO_TCE AS TIPOORGAO, "
    "E.NOME AS DESCUNID "
    "FROM PPA_ACOES A "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
    "WHERE A.TIPO_LANC = 'NV' "
    "OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.DTINIALT <= :DATA)) "
    "ORDER BY 2, 3");

// Field name and correction path shared by the duplicate-organ logs of ORGAO and UOC.
const QString kOrgaoDuplicado = QStringLiteral("Código do Órgão");
const QString kCorrigirOrgao = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");

} // namespace

void GeraDudod2016::ANEXO_I_IDE()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("IDE");
    if (!Criar_Arquivo())
        return;
    host().stepProgress(ProgressBar::ProgParcial);
    s.DescrREG = QStringLiteral("40 – Identificação do Município");

    platform::ClientDataSet& aux = m_dm.CdsAux;
    // CADCLI yields the municipality and LOA year, and the two subqueries the plan's years; col
    // reads CdsAux's current row.
    ExecutaSQL(kIdentificacao, aux);
    const QString codmunicipio = col(aux, "CODMUNICIPIO");
    const QString anoreferencialoa = col(aux, "ANOREFERENCIALOA");
    // Both checks log whenever the value is empty, also when the query returned no row; the record
    // below is written only when it did.
    if (app::Empty(codmunicipio))
        Log(s.Arq, QStringLiteral("Código do Municipio"), QStringLiteral("O código do municipio não pode ser vazio"),
            QStringLiteral("DUDOD > Configurações > Municipio > Campo Municipio"), s.Seq);
    if (app::Empty(anoreferencialoa))
        Log(s.Arq, QStringLiteral("Ano Referência LOA"), QStringLiteral("O ano de referência LOA não pode ser vazio"),
            QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"), s.Seq);
    // The generation date is the current date, written in the RecordLine::DSBarra form over eight
    // positions.
    if (!aux.isEmpty())
        RecordLine(*this)
            .literal(QStringLiteral("40"))
            .number(codmunicipio, 4, QStringLiteral("Código do Municipio"))
            .number(anoreferencialoa, 4, QStringLiteral("Ano Referência LOA"))
            .number(col(aux, "ANOINICIALPPA"), 4, QStringLiteral("Ano Inicial PPA"))
            .number(col(aux, "ANOFINALPPA"), 4, QStringLiteral("Ano Final PPA"))
            .field(RecordLine::DSBarra, platform::br::dateToStr(QDate::currentDate()), 8,
                   QStringLiteral("Data de Geração"))
            .write();
    // IDE passes 0 to Fechar_Arquivo, where ORGAO, ISI and UOC pass 15, 526 and 56.
    Fechar_Arquivo(0);
}

void GeraDudod2016::ANEXO_I_ORGAO()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("ORGAO");
    if (!Criar_Arquivo())
        return;
    // The duplicate check is logged once, before any row, and does not stop the file from being
    // written.
    if (app::VerificaOrgaoDuplicado())
        Log(s.Arq, kOrgaoDuplicado, QStringLiteral("Existe código de órgão Duplicado entre as Entidades."),
            kCorrigirOrgao, s.Seq);

    s.DescrREG = QStringLiteral("10 – Órgãos");
    platform::ClientDataSet& aux = m_dm.CdsAux;
    // The exercise goes in as an integer because the query compares it with the year extracted
    // from DATA_EXT.
    ExecutaSQL(kOrgaos, aux, {{QStringLiteral("ANO"), s.Exerc.toInt()}});
    host().setProgressTotalParts(ProgressBar::ProgParcial, aux.recordCount());
    while (!aux.eof()) {
        const QString codorgao = col(aux, "CODORGAO");
        const QString cpf = col(aux, "CPFGESTOR");
        const QString tipo = BuscaOrgao(*this, col(aux, "EMPRESA"), codorgao, col(aux, "TIPOORGAO"));
        // Only digits count: a CPF holding just dots and dashes is logged as empty, and the record
        // is still written with the field as read.
        if (app::OnlyDigit(cpf).isEmpty())
            Log(s.Arq, QStringLiteral("CPF do Gestor"),
                QStringLiteral("O número do CPF do gestor da entidade ") + col(aux, "NOME") +
                    QStringLiteral(" não pode ser vazio"),
                QStringLiteral("DUDOD > Configurações > Entidade > Aba Autoridade > Campo CPF "), s.Seq);
        RecordLine(*this)
            .literal(QStringLiteral("10"))
            .number(codorgao, 2, QStringLiteral("Código do Órgão"))
            .field(RecordLine::CPFSemPontos, cpf, 11, QStringLiteral("CPF do Gestor"))
            .number(tipo, 2, QStringLiteral("Tipo do Órgão"))
            .write();
        Incrementa();
    }
    Fechar_Arquivo(15);
}

void GeraDudod2016::ANEXO_I_ISI()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("ISI") + s.Exerc;
    s.DescrREG = QStringLiteral("10 – Arquivo das Informações do Sistema de Informática");
    if (!Criar_Arquivo())
        return;
    // One part, stepped once after the single record has been written.
    host().setProgressTotalParts(ProgressBar::ProgParcial, 1);

    const SupplierIdentity id = supplierIdentity();
    // The supplier's record: the version field keeps only the digits of the build info, and the
    // fixed "2" goes in with an empty field name.
    RecordLine(*this)
        .literal(QStringLiteral("10"))
        .text(id.cnpj, 14, QStringLiteral("CNPJ do Fornecedor"))
        .text(QStringLiteral("2"), 1, QString())
        .text(id.nome, 100, QStringLiteral("Nome do Fornecedor"))
        .text(id.endereco, 50, QStringLiteral("Logradouro do Fornecedor"))
        .text(id.bairro, 20, QStringLiteral("Bairro do Fornecedor"))
        .text(id.cidade, 20, QStringLiteral("Cidade do Fornecedor"))
        .text(id.uf, 2, QStringLiteral("UF do Fornecedor"))
        .number(id.cep, 8, QStringLiteral("CEP do Fornecedor"))
        .number(id.telefone, 10, QStringLiteral("Telefone do Fornecedor"))
        .text(id.email, 80, QStringLiteral("E-mail do Fornecedor"))
        .number(id.cpfResponsavel, 11, QStringLiteral("CPF do Responsável"))
        .text(id.nomeResponsavel, 50, QStringLiteral("Nome do Responsável"))
        .text(id.emailResponsavel, 100, QStringLiteral("E-mail do Responsável"))
        .text(id.nomeSistema, 50, QStringLiteral("Nome do Sistema"))
        .text(app::OnlyDigit(app::GetBuildInfo()), 10, QStringLiteral("Versão do Sistema"))
        .write();
    host().stepProgress(ProgressBar::ProgParcial);
    processEvents(true);
    Fechar_Arquivo(526);
}

void GeraDudod2016::ANEXO_I_UOC()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("UOC") + s.Exerc;
    if (!Criar_Arquivo())
        return;
    if (app::VerificaOrgaoDuplicado())
        Log(s.Arq, kOrgaoDuplicado, QStringLiteral("Existe código de órgão Duplicado entre as Entidades."),
            kCorrigirOrgao, s.Seq);

    s.DescrREG = QStringLiteral("10 – Identificação do Arquivo das Unidades Orçamentárias");
    platform::ClientDataSet& aux = m_dm.CdsAux;
    // DATA is the first day of the exercise, so an alteration law's actions count only when the
    // law's DTINIALT falls on or before that day.
    ExecutaSQL(kUnidades, aux, {{QStringLiteral("DATA"), planning::firstOfYear(s.Exerc)}});
    host().setProgressTotalParts(ProgressBar::ProgParcial, aux.recordCount());
    // One name for the unit checks below and for the record's unit field.
    const QString campoUnidade = QStringLiteral("Código da Unidade");
    while (!aux.eof()) {
        const QString codorgao = col(aux, "CODORGAO");
        const QString codunid = col(aux, "CODUNID");
        const QString descunid = col(aux, "DESCUNID");
        if (app::Empty(codunid))
            Log(s.Arq, campoUnidade,
                QStringLiteral("O código da unidade ") + descunid + QStringLiteral(" não pode ser vazio"), QString(),
                s.Seq);
        // The code is trimmed and then zero-padded to two, so "0" and " 0" are both caught as
        // "00".
        if (app::StrZero(app::AllTrim(codunid), 2) == QStringLiteral("00"))
            Log(s.Arq, campoUnidade, QStringLiteral("O código da unidade não pode ser igual a zero. "),
                QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: ") + codorgao +
                    QStringLiteral(", Unidade: ") + descunid,
                s.Seq);
        if (app::Empty(descunid))
            Log(s.Arq, QStringLiteral("Nome da Unidade"),
                QStringLiteral("O nome da unidade ") + codunid + QStringLiteral(" não pode ser vazio"), QString(),
                s.Seq);
        const QString tipo = BuscaOrgao(*this, col(aux, "EMPRESA"), codorgao, col(aux, "TIPOORGAO"));
        // The unit name is cut to fifty characters before it is trimmed, so blanks left at the cut
        // are dropped too.
        RecordLine(*this)
            .literal(QStringLiteral("10"))
            .number(codorgao, 2, QStringLiteral("Código do Órgão"))
            .number(codunid, 2, campoUnidade)
            .text(descunid.left(50).trimmed(), 50, QStringLiteral("Nome da Unidade"))
            .number(tipo, 2, QStringLiteral("Tipo do Órgão"))
            .write();
        Incrementa();
    }
    Fechar_Arquivo(56);
}

} // namespace generation
