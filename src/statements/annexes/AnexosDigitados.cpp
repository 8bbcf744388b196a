// The accountability annexes of the figures the users type: VII, VIII, XXIV,
// XXV, XXIX to XXXIV. Each prints nothing but the box that sends the user to
// "Digitação" when nothing was typed for the month.
#include "statements/annexes/AnexosPrestacao.h"

namespace statements {

using platform::report::HAlign;

namespace {

// Valor and Data hold the shared display formats, FormatoValor and FormatoData, as QStrings. The
// members below hand them to their amount columns, date columns and lines, so every typed annex
// prints amounts and dates alike.
const QString Valor = QString::fromLatin1(FormatoValor);
const QString Data = QString::fromLatin1(FormatoData);

// The month filter for the tables whose rows carry MES and ANO columns. The month comes from the
// :MES parameter and the year from CADCLI's MEXER. consultaAnexo binds :MES only when the final
// text names it, so a member that uses this filter gets the month bound and the others do not.
const QString MesAnoTabela = QStringLiteral("MES = :MES AND ANO = (SELECT CADCLI.MEXER FROM CADCLI) ");

// The month filter on a DATA column, built by mesDoExercicioSql with :MESATU as the month. The
// false third argument is the one the budget-system listing of the trial balance passes. That
// listing takes the month's own rows rather than every row up to the month.
QString mesAnoData()
{
    return mesDoExercicioSql(QStringLiteral("DATA"), QStringLiteral(":MESATU"), false);
}

// The law's number with at least six digits ("#000000").
QString leiSql()
{
    // A short law number is padded with zeros on the left, so "123" becomes "000123". A number of
    // six characters or more passes trimmed and otherwise unchanged, so lpad never gets the chance
    // to cut it.
    return QStringLiteral("iif(char_length(trim(LEI)) >= 6, trim(LEI), lpad(trim(LEI), 6, '0'))");
}

// One row of sums of the columns over the month's rows of the table.
QString somas(const QStringList& colunas, const QString& tabela)
{
    // With the columns {"VL_PREF", "VL_CAMA"} and table T this gives "SELECT CAST(SUM(VL_PREF) AS
    // NUMERIC(18,2)) as VL_PREF, ... FROM T WHERE MES = :MES ... {E}". Each sum keeps its column's
    // name, so the layout finds the sum under the same field name. When no rows match, SQL
    // aggregates still return one row of nulls, and somasNulas reads that row as nothing typed.
    QStringList partes;
    for (const QString& c : colunas)
        partes << QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2)) as %1").arg(c);
    return QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" WHERE ") + MesAnoTabela + QStringLiteral("{E}");
}

// Every typed member starts here. colunaEntidade is the text that the entity condition is appended
// to at each "{E}". semRegistros is set to the "Digitação" box text, so a month with nothing to
// show prints that box instead of the report.
MembroAnexo membroDigitado(int item, const char* numero, const QString& titulo, const QString& colunaEntidade)
{
    MembroAnexo m;
    m.item = item;
    m.numero = QString::fromLatin1(numero);
    m.titulo = titulo;
    m.colunaEntidade = colunaEntidade;
    m.semRegistros = textoDigitacao();
    return m;
}

MembroAnexo previdencia(int item, const char* numero, const QString& titulo, const QString& segundaLinha,
                        const QString& tabela, const QStringList& titulosGrade)
{
    // Builds 32 column names, one per prefix and number from 1 to 8, for example ED_VALOR1 through
    // DE_VALOR8. The names and the prefix order must match the field names and rows that
    // layoutGrade draws.
    MembroAnexo m = membroDigitado(item, numero, titulo, QStringLiteral(" AND ENTIDADE"));
    m.outrosTitulos = {segundaLinha};
    QStringList colunas;
    for (const char* prefixo : {"ED_", "SA_", "FU_", "DE_"})
        for (int i = 1; i <= 8; ++i)
            colunas << QString::fromLatin1(prefixo) + QStringLiteral("VALOR") + QString::number(i);
    m.sql = somas(colunas, tabela);
    m.forma = FormaAnexo::Grade;
    m.primeiraLinha = PrimeiraLinha::Nenhuma;
    // Setting somas makes imprimeAnexo use somasNulas as the no-data test. It is needed because
    // the query of sums always returns one row, even for a month with nothing typed.
    m.somas = true;
    m.titulosGrade = titulosGrade;
    return m;
}

// A member of labelled amounts: one row of sums, a line per column.
MembroAnexo linhasDeSomas(int item, const char* numero, const QString& titulo, const QString& tabela,
                          const QString& tituloLinhas, const std::vector<LinhaFicha>& linhas)
{
    // Each line's campo becomes one summed column of the single row, and the same lines are laid
    // out as one block by layoutFicha.
    MembroAnexo m = membroDigitado(item, numero, titulo, QStringLiteral(" AND Entidade"));
    QStringList colunas;
    for (const LinhaFicha& l : linhas)
        colunas << l.campo;
    m.sql = somas(colunas, tabela);
    m.forma = FormaAnexo::Ficha;
    m.primeiraLinha = PrimeiraLinha::Nenhuma;
    m.somas = true;
    // There are two captions because these lines have no second field, so layoutFicha takes
    // caption 1 for the value column.
    m.titulosFicha = {tituloLinhas, QStringLiteral("VALOR R$")};
    m.larguraRotulo = 150.0;
    m.larguraValor = 40.0;
    m.linhas = linhas;
    // Every line gets the amount format here, whatever format the caller gave it.
    for (LinhaFicha& l : m.linhas)
        l.formato = Valor;
    return m;
}

MembroAnexo anexoXXIV()
{
    MembroAnexo m = membroDigitado(21, "XXIV",
                                   QStringLiteral("TCE QV - SUBANEXO XXIV - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS "
                                                  "MENSAIS RELATIVAS A BENEFÍCIOS FISCAIS CONCEDIDOS"),
                                   QStringLiteral(" AND ENTIDADE"));
    // LEI_DATA joins the padded law number, " - " and the date text from dataTextoSql. For LEI
    // "45" it starts "000045 - ". coalesce leaves the law part standing when the date text is
    // null.
    m.sql = QStringLiteral("SELECT A.*, ") + leiSql() + QStringLiteral(" || ' - ' || coalesce(") +
            dataTextoSql(QStringLiteral("DATA")) + QStringLiteral(", '') AS LEI_DATA FROM TCEZN_ANX_XXIV A WHERE ") +
            mesAnoData() + QStringLiteral("{E}");
    // The columns of width 0.0 share whatever the fixed widths (35 + 25 + 35 + 40 = 135) leave of
    // the page; ajustaLarguras does the split in layoutTabela.
    m.colunas = {{QStringLiteral("Nº Lei - Data"), QStringLiteral("LEI_DATA"), 35.0, HAlign::Center},
                 {QStringLiteral("Segmento"), QStringLiteral("SEGMENTO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Vigência da Concessão"), QStringLiteral("VIGENCIA"), 25.0, HAlign::Center, Data},
                 {QStringLiteral("Valor Estimado da Renúncia R$"), QStringLiteral("VALOR"), 35.0, HAlign::Right, Valor,
                  true},
                 {QStringLiteral("Tipo Benefício Fiscal"), QStringLiteral("TIPOBENEFICIO"), 40.0, HAlign::Left, {},
                  false, true},
                 {QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), 0.0, HAlign::Left, {}, false, true}};
    return m;
}

MembroAnexo anexoXXV()
{
    MembroAnexo m = membroDigitado(22, "XXV",
                                   QStringLiteral("TCE QV - SUBANEXO XXV - DEMONSTRATIVO ANALÍTICO DO CADASTRO DE "
                                                  "BENEFICIÁRIOS DE BENEFÍCIOS FISCAIS"),
                                   QStringLiteral(" AND ENTIDADE"));
    m.sql = QStringLiteral("SELECT A.*, ") + leiSql() + QStringLiteral(" AS LEI_NUMERO FROM TCEZN_ANX_XXV A WHERE ") +
            mesAnoData() + QStringLiteral("{E}");
    // The DATA column has an empty caption. It sits right beside LEI_NUMERO, so the single caption
    // "N.º Lei/Data" covers both columns.
    m.colunas = {{QStringLiteral("N.º Lei/Data"), QStringLiteral("LEI_NUMERO"), 25.0, HAlign::Right},
                 {QString(), QStringLiteral("DATA"), 22.0, HAlign::Center, Data},
                 {QStringLiteral("Empresa Cadastrada"), QStringLiteral("EMPRESA"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Vigência da Concessão"), QStringLiteral("VIGENCIA"), 35.0, HAlign::Center, Data}};
    return m;
}

MembroAnexo anexoXXIX()
{
    MembroAnexo m = membroDigitado(26, "XXIX",
                                   QStringLiteral("TCE QV - SUBANEXO XXIX - DEMONSTRATIVO DOS PROCESSOS DE TOMADAS DE "
                                                  "CONTAS ESPECIAIS INICIADOS NO MÊS"),
                                   QStringLiteral(" AND Entidade"));
    m.sql = QStringLiteral("SELECT * FROM TCEZN_ANX_XXIX WHERE ") + mesAnoData() + QStringLiteral("{E}");
    // Only this member shades its first row green. XXIV and XXV keep the default white first row,
    // and the other members set no shading at all.
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.colunas = {{QStringLiteral("Data de Abertura do Processo"), QStringLiteral("DATA"), 32.0, HAlign::Center, Data},
                 {QStringLiteral("N.º Processo na UG"), QStringLiteral("PROCESSO"), 32.0, HAlign::Center},
                 {QStringLiteral("Motivo"), QStringLiteral("MOTIVO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Responsável pela Tomada de Contas"), QStringLiteral("RESPONSAVEL"), 70.0,
                  HAlign::Left, {}, false, true}};
    return m;
}

MembroAnexo anexoXXX()
{
    MembroAnexo m = membroDigitado(27, "XXX",
                                   QStringLiteral("TCE QV - SUBANEXO XXX - DEMONSTRATIVO DOS PROCESSOS DE TOMADAS DE "
                                                  "CONTAS ESPECIAIS CONCLUÍDOS NO MÊS"),
                                   QStringLiteral(" AND Entidade"));
    // The "{E}" comes before ORDER BY, so the entity condition stays inside the WHERE clause.
    m.sql = QStringLiteral("SELECT * FROM TCEZN_ANX_XXX WHERE ") + MesAnoTabela + QStringLiteral("{E} ORDER BY CODIGO");
    // Prints one block of nine lines per process row. With no titulosFicha, layoutFicha closes the
    // header at zero height. With larguraValor left at 0, the value column takes what the 110-wide
    // caption column leaves of the page.
    m.forma = FormaAnexo::Ficha;
    m.primeiraLinha = PrimeiraLinha::Nenhuma;
    m.larguraRotulo = 110.0;
    m.linhas = {
        {QStringLiteral("N.º PROCESSO NA UNIDADE GESTORA"), QStringLiteral("PROCESSO")},
        {QStringLiteral("PERÍODO DA TOMADAS DE CONTAS"), QStringLiteral("PERIODO")},
        {QStringLiteral("MOTIVO DA TOMADA DE CONTAS"), QStringLiteral("MOTIVO")},
        {QStringLiteral("RESPONSÁVEL PELAS-TOMADAS DE CONTAS"), QStringLiteral("RESPONSAVEL")},
        {QStringLiteral("CPF DO RESPONSÁVEL PELAS TOMADAS DE CONTAS"), QStringLiteral("CPF")},
        {QStringLiteral("ENDEREÇO DO RESPONSÁVEL PELAS TOMADAS DE CONTAS"), QStringLiteral("ENDRESP")},
        {QStringLiteral("CONCLUSÃO\n(relatar as providências determinadas, bem como, se foram atendidas ou não)"),
         QStringLiteral("CONCLUSAO")},
        {QStringLiteral("VALOR R$ DO DANO AO ERÁRIO\n(Nos casos de dano ao erário)"), QStringLiteral("VALOR"), Valor},
        {QStringLiteral("N.º PROCESSO DO TCE"), QStringLiteral("PROCESSO_TCE")},
    };
    return m;
}

MembroAnexo anexoXXXIV()
{
    MembroAnexo m = membroDigitado(31, "XXXIV",
                                   QStringLiteral("TCE QV - SUBANEXO XXXIV - DEMONSTRATIVO DAS ALÍQUOTAS DE "
                                                  "CONTRIBUIÇÃO AO RPPS"),
                                   QStringLiteral(" AND A.Entidade"));
    // The LEFT JOIN keeps rows whose entity has no TABEMPRESA row, and coalesce makes their
    // NOME_GRUPO read "<entity> - ". The month filter is qualified with A. because of the join,
    // and so is the entity column " AND A.Entidade".
    m.sql = QStringLiteral("SELECT A.*, A.ENTIDADE || ' - ' || coalesce(E.NOME, '') AS NOME_GRUPO "
                           "FROM TCEZN_ANX_XXXIV A LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.ENTIDADE "
                           "WHERE A.MES = :MES AND A.ANO = (SELECT CADCLI.MEXER FROM CADCLI) "
                           "{E} ORDER BY A.ENTIDADE, A.CODIGO");
    m.forma = FormaAnexo::Ficha;
    m.primeiraLinha = PrimeiraLinha::Nenhuma;
    // Three captions, because every line has a second field. layoutFicha then adds a 30-wide
    // right-aligned column for the AL_ rate. The FU_ field takes the last column, which is
    // left-aligned because somas is false and gets the page's remaining width.
    m.titulosFicha = {QStringLiteral("IDENTIFICAÇÃO"), QStringLiteral("ALÍQUOTA"), QStringLiteral("FUNDAMENTO LEGAL")};
    m.larguraRotulo = 60.0;
    m.linhas = {
        {QStringLiteral("Contribuição  Patronal"), QStringLiteral("AL_PATRONAL"), Valor, QStringLiteral("FU_PATRONAL")},
        {QStringLiteral("Contribuição Servidores"), QStringLiteral("AL_SERVIDOR"), Valor,
         QStringLiteral("FU_SERVIDOR")},
        {QStringLiteral("Contribuição Inativos"), QStringLiteral("AL_INATIVOS"), Valor, QStringLiteral("FU_INATIVOS")},
        {QStringLiteral("Contribuição Pensionistas"), QStringLiteral("AL_PENSIONI"), Valor,
         QStringLiteral("FU_PENSIONI")},
    };
    // layoutFicha adds a group header at each change of ENTIDADE, showing NOME_GRUPO. The query
    // orders by A.ENTIDADE so that each entity's rows come together.
    m.grupo = QStringLiteral("ENTIDADE");
    m.rotuloGrupo = QStringLiteral("NOME_GRUPO");
    return m;
}

} // namespace

const std::vector<MembroAnexo>& anexosDigitados()
{
    // The list is built once, on the first call. registraAnexosPrestacao and membroAnexo keep
    // references into it, which stay valid because the vector is const and static. The item
    // numbers are the members' positions on the hub's annex list.
    static const std::vector<MembroAnexo> membros{
        previdencia(6, "VII",
                    QStringLiteral("TCE-QV - SUBANEXO VII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS "
                                   "ÀS CONTRIBUIÇÕES PREVIDENCIARIAS"),
                    QStringLiteral("AO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS)"), QStringLiteral("TCEZN_ANX_VII"),
                    {QStringLiteral("Saldo Anterior não Transferido"), QStringLiteral("Liquidado no Mês R$"),
                     QStringLiteral("Transferido no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte"),
                     QStringLiteral("Saldo Anterior não recolhido"), QStringLiteral("Retido no Mês R$"),
                     QStringLiteral("Recolhido no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte")}),
        previdencia(7, "VIII",
                    QStringLiteral("TCE QV - SUBANEXO VIII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS "
                                   "RELATIVAS ÀS CONTRIBUIÇÕES PREVIDENCIARIAS"),
                    QStringLiteral("AO REGIME GERAL DE PREVIDÊNCIA SOCIAL (RGPS - INSS)"),
                    QStringLiteral("TCEZN_ANX_VIII"),
                    {QStringLiteral("Saldo Anterior não Pago"), QStringLiteral("Liquidado no Mês R$"),
                     QStringLiteral("Pago no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte"),
                     QStringLiteral("Saldo Anterior não recolhido"), QStringLiteral("Retido R$"),
                     QStringLiteral("Recolhido R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte")}),
        anexoXXIV(),
        anexoXXV(),
        anexoXXIX(),
        anexoXXX(),
        linhasDeSomas(28, "XXXI",
                      QStringLiteral("TCE QV - SUBANEXO XXXI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS "
                                     "RELATIVAS ÀS ORIGENS DOS RECURSOS PREVIDENCIÁRIOS"),
                      QStringLiteral("TCEQV_ANX_XXXI"), QStringLiteral("ORIGEM"),
                      {{QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA PREFEITURA"), QStringLiteral("VALOR_SERV_PRF")},
                       {QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA CÂMARA"), QStringLiteral("VALOR_SERV_CAM")},
                       {QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA ADM. INDIRETA\n(IDENTIFICAR)"),
                        QStringLiteral("VALOR_SERV_ADM")},
                       {QStringLiteral("CONTRIBUIÇÃO PATRONAL DA PREFEITURA"), QStringLiteral("VALOR_PATR_PRF")},
                       {QStringLiteral("CONTRIBUIÇÃO PATRONAL DA CÂMARA"), QStringLiteral("VALOR_PATR_CAM")},
                       {QStringLiteral("CONTRIBUIÇÃO PATRONAL DA ADM. INDIRETA\n(IDENTIFICAR)"),
                        QStringLiteral("VALOR_PATR_ADM")},
                       {QStringLiteral("CONTRIBUIÇÃO DE INATIVOS E PENSIONISTAS"), QStringLiteral("VALOR_INAT_PEN")},
                       {QStringLiteral("RESULTADO DE APLICAÇÕES FINANCEIRAS\n(receitas brutas do Mês)"),
                        QStringLiteral("VALOR_APLC_FIN")},
                       {QStringLiteral("RECEBIMENTOS DE COMPENSAÇÃO FINANCEIRA"), QStringLiteral("VALOR_COMP_FIN")},
                       {QStringLiteral("RECEBIMENTO DE MULTAS E JUROS DE MORA"), QStringLiteral("VALOR_MULT_JUR")},
                       {QStringLiteral("OUTRAS RECEITAS"), QStringLiteral("VALOR_OUTR_REC")},
                       // The typed total, not recomputed.
                       {QStringLiteral("TOTAL"), QStringLiteral("VALOR_TOTAL")}}),
        linhasDeSomas(29, "XXXII",
                      QStringLiteral("TCE QV - SUBANEXO XXXII - DEMONSTRATIVO ANALÍTICO DA UTILIZAÇÃO DOS RECURSOS"),
                      QStringLiteral("TCEZN_ANX_XXXII"), QStringLiteral("DESTINAÇÃO"),
                      {{QStringLiteral("PROVENTOS E PENSÕES"), QStringLiteral("VL_PROV")},
                       {QStringLiteral("OUTROS BENEFÍCIOS PREVIDENCIÁRIOS"), QStringLiteral("VL_OUTR")},
                       {QStringLiteral("DESPESAS ADMINISTRATIVAS (art. 15, Portaria MPS n° 402/2008)"),
                        QStringLiteral("VL_DADM")},
                       {QStringLiteral("DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 15 II, Portaria MPS n° 402/2008)"),
                        QStringLiteral("VL_DAPL")}}),
        linhasDeSomas(30, "XXXIII",
                      QStringLiteral("TCE QV - SUBANEXO XXXIII - DEMONSTRATIVO DO VALOR TOTAL DA REMUNERAÇÃO "
                                     "UTILIZADA COMO BASE DE CÁLCULO DA CONTRIBUIÇÃO PREVIDENCIÁRIA"),
                      QStringLiteral("TCEZN_ANX_XXXIII"), QStringLiteral("REMUNERAÇÃO"),
                      {{QStringLiteral("SERVIDORES DA PREFEITURA"), QStringLiteral("VL_PREF")},
                       {QStringLiteral("SERVIDORES DA CÂMARA"), QStringLiteral("VL_CAMA")},
                       {QStringLiteral("SERVIDORES DA ADMINISTRAÇÃO INDIRETA"), QStringLiteral("VL_ADMI")},
                       {QStringLiteral("INATIVOS E PENSIONISTAS ACIMA DO LIMITE DO RGPS"), QStringLiteral("VL_INAT")}}),
        anexoXXXIV(),
    };
    // Every caller gets the same static vector by reference.
    return membros;
}

} // namespace statements
