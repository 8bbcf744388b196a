// The accountability annexes read from the accounting tables: I, V, VI, IX,
// X, XIX to XXII and XXVI to XXVIII (annex IV has its own file).
#include "platform/data/ClientDataSet.h"
#include "platform/report/MemoryTable.h"
#include "statements/annexes/AnexosPrestacao.h"

namespace statements {

using platform::report::HAlign;

namespace {

// These are converted once, when the file's statics initialise. Every formatted column below uses
// one of these three, except the diárias count in annex X, which has its own literal.
const QString Valor = QString::fromLatin1(FormatoValor);
const QString Empenho = QString::fromLatin1(FormatoEmpenho);
const QString Data = QString::fromLatin1(FormatoData);

// Month of the date column and the client row's year, as a range on the column.
QString mesAno(const QString& coluna)
{
    // Callers append the next keyword ("and", "AND" or "{E}") straight after this fragment, so the
    // text it returns has to end in a space for the query to parse.
    return mesDoExercicioSql(coluna, QStringLiteral(":MESATU"), false);
}

QString dataOuVazio(const QString& coluna)
{
    // In SQL a null operand makes a whole || concatenation null, so the coalesce turns a missing
    // date into an empty string. A trip with no return date therefore still prints its departure
    // followed by " à " instead of an empty period.
    return QStringLiteral("coalesce(") + dataTextoSql(coluna) + QStringLiteral(", '')");
}

QString texto(const QVariant& v)
{
    // A null field yields an empty string; otherwise the value's text is trimmed at both ends, so
    // a field holding only blanks counts as empty in the tests of linhasResponsaveis.
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString dataBr(const QVariant& v)
{
    // A null date stays empty, so a person with a start date but no end date prints as "De <start>
    // até " with nothing after it.
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Annex I's data builder: per person the lines of the block, composed from the
// register with their empty rules.
std::unique_ptr<platform::report::DataSource> linhasResponsaveis(platform::ClientDataSet& cds)
{
    // These column names are the keys that anexoI's linhas point to, and appendRow must supply
    // values in this same order, so renaming or moving one means changing both places.
    auto tabela = std::make_unique<platform::report::MemoryTable>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("RG"), QStringLiteral("CPF"),
                    QStringLiteral("ENDERECO"), QStringLiteral("FONE"), QStringLiteral("FILIACAO"),
                    QStringLiteral("PERIODO"), QStringLiteral("EMAIL")});
    // Each call looks the field up by name on the dataset's current row, so it must be called
    // inside the loop, after the cursor has moved.
    const auto v = [&](const char* campo) { return cds.fieldByName(QString::fromLatin1(campo)).value(); };
    // Walks the whole dataset from its first row and leaves it at eof. Each source row becomes
    // exactly one table row, even when all its fields are empty.
    for (cds.first(); !cds.eof(); cds.next()) {
        // rg, endereco and inicio are read before the row is composed because their emptiness
        // decides whether the composed RG, address and period texts are built at all.
        const QString rg = texto(v("RG"));
        const QString endereco = texto(v("ENDERECO"));
        const QVariant inicio = v("DATA_INICIO");
        // RG gets its issuing organ after a hyphen only when RG itself is not empty; otherwise the
        // whole cell is empty, even if ORGAO_EXP is filled. The address block is added only when
        // ENDERECO is filled, and the period only when DATA_INICIO is not null.
        tabela->appendRow({
            texto(v("NOME")),
            texto(v("CARGO")),
            rg.isEmpty() ? QString() : rg + u'-' + texto(v("ORGAO_EXP")),
            texto(v("CPF")),
            endereco.isEmpty() ? QString()
                               : endereco + QStringLiteral(", ") + texto(v("NUMERO")) + QStringLiteral(" - Bairro: ") +
                                     texto(v("BAIRRO")) + QStringLiteral(" - Cidade/UF: ") + texto(v("MUNICIPIO")) +
                                     u'/' + texto(v("ESTADO")),
            texto(v("FONE")),
            texto(v("FILIACAO")),
            inicio.isNull() ? QString()
                            : QStringLiteral("De ") + dataBr(inicio) + QStringLiteral(" até ") + dataBr(v("DATA_FIM")),
            texto(v("EMAIL")),
        });
    }
    // The MemoryTable is returned through the DataSource pointer, and ownership passes to the
    // caller.
    return tabela;
}

// This is the only member here laid out as a Ficha, and the only one with a construtor. The raw
// RESPONSAVEIS columns go through linhasResponsaveis, which produces the NOME to EMAIL fields that
// each label in linhas refers to.
MembroAnexo anexoI()
{
    MembroAnexo m;
    m.item = 0;
    m.numero = QStringLiteral("I");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO I - CADASTRO DOS RESPONSÁVEIS");
    m.sql = QStringLiteral("SELECT * FROM RESPONSAVEIS {E} ORDER BY NOME ");
    // This filter opens with WHERE because the query has nothing between the table and {E}.
    // Annexes whose {E} follows an existing condition open theirs with AND instead.
    m.colunaEntidade = QStringLiteral(" WHERE EMPRESA");
    m.forma = FormaAnexo::Ficha;
    m.primeiraLinha = PrimeiraLinha::Nenhuma;
    m.larguraRotulo = 55.0;
    m.linhas = {{QStringLiteral("NOME:"), QStringLiteral("NOME")},
                {QStringLiteral("CARGO:"), QStringLiteral("CARGO")},
                {QStringLiteral("RG:"), QStringLiteral("RG")},
                {QStringLiteral("CPF:"), QStringLiteral("CPF")},
                {QStringLiteral("ENDEREÇO:"), QStringLiteral("ENDERECO")},
                {QStringLiteral("TELEFONE:"), QStringLiteral("FONE")},
                {QStringLiteral("FILIAÇÃO:"), QStringLiteral("FILIACAO")},
                {QStringLiteral("PERÍODO CARGO / MANDATO:"), QStringLiteral("PERIODO")},
                {QStringLiteral("E-MAIL:"), QStringLiteral("EMAIL")}};
    m.semRegistros = textoDigitacao();
    m.construtor = linhasResponsaveis;
    return m;
}

MembroAnexo anexoV()
{
    MembroAnexo m;
    m.item = 4;
    m.numero = QStringLiteral("V");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO V - DEMONSTRATIVO ANALÍTICO DOS REPASSES RECEBIDOS");
    // Receipts sharing the same date, origin entity, account title and history are summed into one
    // row. The condition keeps only distributions whose balco begins with the given four
    // characters and whose extra flag is 'S'.
    m.sql = QStringLiteral("select a.dtlan as DTLAN, c.nome as ENTIDADE, sum(a.varec) as VALOR, d.titco as FINALIDADE, "
                           "a.histo as FUNDAMENTO "
                           "from receit a "
                           "inner join recdis b on b.ficha = a.ficha "
                           "inner join transfentidade tr on tr.transfentidade = a.transfentidade "
                           "inner join tabempresa c on c.empresa = tr.entidadeorigem "
                           "inner join conpla d on d.balco = b.balco "
                           "where substring(b.balco from 1 for 4) = '3237' and ") +
            mesAno(QStringLiteral("a.dtlan")) +
            QStringLiteral("and b.extra = 'S' {E} group by a.dtlan, c.nome, d.titco, a.histo");
    m.colunaEntidade = QStringLiteral(" and B.EMPRESA");
    // Columns pick the query's fields by alias, not by position, so this order is the printed
    // order. The flag after the format is set on every column formatted with Valor, and on no
    // other.
    m.colunas = {{QStringLiteral("Data"), QStringLiteral("DTLAN"), 20.0, HAlign::Center, Data},
                 {QStringLiteral("Entidade Repassadora"), QStringLiteral("ENTIDADE"), 70.0, HAlign::Left, {}, false,
                  true},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), 27.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), 70.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Fundamento Legal"), QStringLiteral("FUNDAMENTO"), 0.0, HAlign::Left, {}, false,
                  true}};
    return m;
}

MembroAnexo anexoVI()
{
    MembroAnexo m;
    m.item = 5;
    m.numero = QStringLiteral("VI");
    m.titulo = QStringLiteral("TCE-QV - SUBANEXO VI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS ÀS "
                              "RECEITAS E DESPESAS EXTRAORÇAMENTÁRIAS");
    // Unlike the other annexes, this one reads the RAZAO_EXTRA procedure over :DATAINI to :DATAFIM
    // instead of a mesAno filter. "group by 1" groups on IDENTIFICACAO. SALDO_FINAL is initial
    // plus credits minus debits: 100 + 30 - 20 gives 110.
    m.sql = QStringLiteral("select a.extra || ' - ' || a.titco as IDENTIFICACAO, sum(a.saldo_inicial) as SALDO_INICIAL, "
                           "sum(a.debit) as RECOLHIMENTOS, sum(a.credi) as RETENCOES, "
                           "sum((a.saldo_inicial + a.credi) - a.debit) as SALDO_FINAL "
                           "from RAZAO_EXTRA(null, '323%', :DATAINI, :DATAFIM) A {E} group by 1");
    // WHERE, because the procedure call is followed directly by {E}.
    m.colunaEntidade = QStringLiteral(" WHERE A.EMPRESA");
    m.primeiraLinha = PrimeiraLinha::Verde;
    // Among the members of this file, only annex VI sets configuracaoPropria.
    m.configuracaoPropria = true;
    // Retenções prints before Recolhimento even though the query selects RECOLHIMENTOS first; the
    // aliases, not the select order, decide which value lands in each column.
    m.colunas = {{QStringLiteral("Identificação Individualizada"), QStringLiteral("IDENTIFICACAO"), 0.0, HAlign::Left,
                  {}, false, true},
                 {QStringLiteral("Saldo Mês Anterior (R$)"), QStringLiteral("SALDO_INICIAL"), 38.0, HAlign::Right,
                  Valor, true},
                 {QStringLiteral("Retenções no Mês (R$)"), QStringLiteral("RETENCOES"), 38.0, HAlign::Right, Valor,
                  true},
                 {QStringLiteral("Recolhimento no Mês (R$)"), QStringLiteral("RECOLHIMENTOS"), 38.0, HAlign::Right,
                  Valor, true},
                 {QStringLiteral("Saldo até o Mês (R$)"), QStringLiteral("SALDO_FINAL"), 38.0, HAlign::Right, Valor,
                  true}};
    return m;
}

MembroAnexo anexoIX()
{
    MembroAnexo m;
    m.item = 8;
    m.numero = QStringLiteral("IX");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO IX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "ADIANTAMENTOS CONCEDIDOS");
    // Paid in the month of any year held in the database.
    m.sql = QStringLiteral("SELECT A.NEMPG as NEMPG, A.datae as DATA_EMPENHO, B.NOME as BENEFICIARIO, "
                           "A.CATEC as ELEMENTO_DESPESA, x.vapag as VALOR, x.dtpag as DATA_RECEBIMENTO, "
                           "CAST(:PRAZO AS VARCHAR(10)) AS PRAZO "
                           "FROM despes A "
                           "inner join viewvaPag x on x.pkemp = A.pkemp "
                           "inner join DESFOR B on B.CODIF = A.CODIF "
                           "inner join DESDIS C on C.FICHA = A.FICHA "
                           "inner join DESPESAD D on D.PKEMP = A.PKEMP "
                           "WHERE A.TPEM = 'AD' AND D.TIPO = 'M' {E} AND EXTRACT(MONTH FROM x.dtpag) = :MESATU "
                           "ORDER BY 1");
    // :PRAZO is cast to text, so the single parameter value repeats as the PRAZO column of every
    // row. Each matching row of viewvaPag gives its own line, with its own paid amount and payment
    // date.
    m.colunaEntidade = QStringLiteral(" AND C.EMPRESA");
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.colunas = {{QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), 20.0, HAlign::Right, Empenho},
                 {QStringLiteral("Data"), QStringLiteral("DATA_EMPENHO"), 20.0, HAlign::Center, Data},
                 {QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Elemento Despesa"), QStringLiteral("ELEMENTO_DESPESA"), 30.0, HAlign::Center},
                 {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 27.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Data Recebimento"), QStringLiteral("DATA_RECEBIMENTO"), 24.0, HAlign::Center, Data},
                 {QStringLiteral("Prazo Prestação de Contas"), QStringLiteral("PRAZO"), 30.0, HAlign::Center}};
    return m;
}

MembroAnexo anexoX()
{
    MembroAnexo m;
    m.item = 9;
    m.numero = QStringLiteral("X");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO X - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "DIÁRIAS CONCEDIDAS");
    m.sql = QStringLiteral("SELECT B.EMPRESA as EMPRESA, A.NEMPG as NEMPG, A.datae as DATA_EMPENHO, "
                           "T.nome as BENEFICIARIO, T.vlr_total as VALOR, "
                           "coalesce(T.cidade,'') || ' - ' || coalesce(T.uf,'') as DESTINO, T.motivo as MOTIVO, "
                           "T.qtd as DIARIAS, T.dt_saida as DATASAIDA, T.dt_chegada as DATARETORNO, ") +
            dataOuVazio(QStringLiteral("T.dt_saida")) + QStringLiteral(" || ' à ' || ") +
            dataOuVazio(QStringLiteral("T.dt_chegada")) +
            QStringLiteral(" as PERIODO "
                           "FROM DESPES A "
                           "inner join TCMYB_DIARIA T on T.pkemp = A.pkemp "
                           "inner join DESDIS B on B.FICHA = A.FICHA where ") +
            mesAno(QStringLiteral("A.datae")) + QStringLiteral("AND A.CATEC LIKE '%3.3.90.14%' {E} ORDER BY 1,2,3");
    // ORDER BY 1,2,3 sorts by EMPRESA, then commitment number, then commitment date, which keeps
    // each entity's rows together for the grouping on EMPRESA set below. The LIKE with % on both
    // sides finds the category anywhere in CATEC.
    m.colunaEntidade = QStringLiteral(" AND B.EMPRESA");
    m.colunas = {{QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), 18.0, HAlign::Right, Empenho},
                 {QStringLiteral("Data"), QStringLiteral("DATA_EMPENHO"), 18.0, HAlign::Center, Data},
                 {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 24.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), 50.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Localidade/Destino"), QStringLiteral("DESTINO"), 40.0, HAlign::Left, {}, false,
                  true},
                 {QStringLiteral("Motivo Viagem"), QStringLiteral("MOTIVO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Período Viagem"), QStringLiteral("PERIODO"), 36.0, HAlign::Center},
                 {QStringLiteral("Qtde. Diárias"), QStringLiteral("DIARIAS"), 16.0, HAlign::Right,
                  QStringLiteral("#,0.0")}};
    // Grouping is on EMPRESA, which the query selects but no column prints. rotuloGrupo labels
    // each entity's group.
    m.grupo = QStringLiteral("EMPRESA");
    m.rotuloGrupo = QStringLiteral("Valor Total:");
    // The message breaks its lines with \r characters rather than \n.
    m.semRegistros = QStringLiteral("Relatório sem Informação!\r\rObs.: Para ter informações neste anexo é necessário "
                                    "ter Despesas com categoria \"3.3.90.14\", ter feito liquidação do empenho e ter "
                                    "informado os dados de diaria no Módulo Contabilidade >> Grupo Despesa \r>> "
                                    "Opção Liquidação >> Botão \"Diárias\".");
    return m;
}

MembroAnexo anexoXIX()
{
    MembroAnexo m;
    m.item = 17;
    m.numero = QStringLiteral("XIX");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XIX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "ALTERAÇÕES CONTRATUAIS");
    // The first commitment of the contract is the lowest number.
    m.sql = QStringLiteral("select 'Aditamento n.º ' || a.termo as TIPO, b.codigo as CODIGO, b.objeto as IDENT, "
                           "cast(substring(a.descricao from 1 for 255) as varchar(255)) as MOTIVO, cast(") +
            dataOuVazio(QStringLiteral("b.vigeni")) + QStringLiteral(" || ' a ' || ") +
            dataOuVazio(QStringLiteral("coalesce(a.dataencerramento, b.vigenf)")) +
            QStringLiteral(" as varchar(25)) as VIGENCIA, a.valor as VALOR, "
                           "(select min(des.nempg) from despes des where des.contrato = a.contrato) as NEMPG "
                           "from CONTRATOSADITAMENTO a inner join contratos b on b.codigo = a.contrato where ") +
            mesAno(QStringLiteral("a.dtlan")) + QStringLiteral("{E}");
    // VIGENCIA runs from the contract's start to the addendum's closing date, falling back to the
    // contract's end when the addendum has none. The casts bound these texts to 25 characters and
    // the description to its first 255.
    m.colunaEntidade = QStringLiteral(" AND B.EMPRESA");
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.colunas = {{QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), 38.0},
                 {QStringLiteral("Nº Contrato Original"), QStringLiteral("CODIGO"), 25.0, HAlign::Center},
                 {QStringLiteral("Motivo da Alteração"), QStringLiteral("MOTIVO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Vigência\n(Se for o Caso)"), QStringLiteral("VIGENCIA"), 40.0, HAlign::Center},
                 {QStringLiteral("Valor R$\n(Se for o Caso)"), QStringLiteral("VALOR"), 27.0, HAlign::Right, Valor,
                  true},
                 {QStringLiteral("N.º NE\n(Se for o Caso)"), QStringLiteral("NEMPG"), 22.0, HAlign::Right, Empenho}};
    return m;
}

MembroAnexo anexoXX()
{
    MembroAnexo m;
    m.item = 18;
    m.numero = QStringLiteral("XX");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "CONVÊNIOS");
    // desfor is joined twice: the row found through codif_conc prints as CONCEDENTE, and the one
    // through codif as CONVENENTE. a.data feeds both DATA and VIGENCIA, and PRAZO takes 20
    // characters of tipopres starting at the fifth.
    m.sql = QStringLiteral("select a.numconv as NUMCONV, a.data as DATA, c.nome as CONVENENTE, b.nome as CONCEDENTE, "
                           "a.especif as OBJETO, a.nome as AREA, a.valor as VALOR, a.data as VIGENCIA, "
                           "substring(a.tipopres from 5 for 20) as PRAZO "
                           "from cadconv a "
                           "inner join desfor b on b.codif = a.codif_conc "
                           "inner join desfor c on c.codif = a.codif where ") +
            mesAno(QStringLiteral("a.data")) + QStringLiteral("{E}");
    m.colunaEntidade = QStringLiteral(" AND A.EMPRESA");
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.colunas = {{QStringLiteral("Nº Convênio"), QStringLiteral("NUMCONV"), 18.0, HAlign::Right, Empenho},
                 {QStringLiteral("Data"), QStringLiteral("DATA"), 18.0, HAlign::Center, Data},
                 {QStringLiteral("Convenente"), QStringLiteral("CONVENENTE"), 38.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Concedente"), QStringLiteral("CONCEDENTE"), 38.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Objeto"), QStringLiteral("OBJETO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Área de Aplicação"), QStringLiteral("AREA"), 35.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Valor Total R$"), QStringLiteral("VALOR"), 25.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Dt. Vigência"), QStringLiteral("VIGENCIA"), 18.0, HAlign::Center, Data},
                 {QStringLiteral("Prazo Prestação\nContas"), QStringLiteral("PRAZO"), 24.0, HAlign::Center}};
    return m;
}

MembroAnexo anexoXXI()
{
    MembroAnexo m;
    m.item = 19;
    m.numero = QStringLiteral("XXI");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XXI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "ALTERAÇÕES DE CONVÊNIOS");
    // The first commitment of the agreement is the lowest number.
    m.sql = QStringLiteral("select 'Aditamento n.º ' || a.termo as TIPO, b.numconv as NUMCONV, b.nome as IDENT, "
                           "cast(substring(a.descricao from 1 for 255) as varchar(255)) as MOTIVO, "
                           "a.dtlan as VIGENCIA, a.valor as VALOR, "
                           "(select min(des.nempg) from despes des where des.convenio = a.convenio) as NEMPG "
                           "from cadconvaditamento a inner join cadconv b on b.convenio = a.convenio where ") +
            mesAno(QStringLiteral("a.dtlan")) + QStringLiteral("{E}");
    // VIGENCIA here is the addendum's own dtlan, the same column the month filter tests, so it
    // prints the addendum's entry date formatted as a date.
    m.colunaEntidade = QStringLiteral(" AND B.EMPRESA");
    m.colunas = {{QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), 38.0},
                 {QStringLiteral("Nº Convênio Original"), QStringLiteral("NUMCONV"), 25.0, HAlign::Right, Empenho},
                 {QStringLiteral("Identificação do Convênio"), QStringLiteral("IDENT"), 50.0, HAlign::Left, {}, false,
                  true},
                 {QStringLiteral("Motivo"), QStringLiteral("MOTIVO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Vigência\n(Se for o Caso)"), QStringLiteral("VIGENCIA"), 25.0, HAlign::Center, Data},
                 {QStringLiteral("Valor R$\n(Se for o Caso)"), QStringLiteral("VALOR"), 27.0, HAlign::Right, Valor,
                  true},
                 {QStringLiteral("N.º NE\n(Se for o Caso)"), QStringLiteral("NEMPG"), 22.0, HAlign::Right, Empenho}};
    return m;
}

MembroAnexo anexoXXII()
{
    MembroAnexo m;
    m.item = 20;
    m.numero = QStringLiteral("XXII");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XXII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "TRANSFERÊNCIAS DE CONVÊNIOS");
    // The second title line completes the first, which ends at "TRANSFERÊNCIAS DE CONVÊNIOS".
    m.outrosTitulos = {QStringLiteral("RECEBIDAS E CONCEDIDAS")};
    // The first half sums committed values per agreement and commitment date, with the received
    // value set to zero. The second half sums receipts per agreement and receipt date, with the
    // granted value set to zero. An agreement with 1000 committed and 400 received on the same
    // date therefore prints two rows, 1000/0 and 0/400. The output columns take their names from
    // the first half, and UNION merges rows that are identical in every column.
    m.sql = QStringLiteral("select a.numconv as NUMCONV, a.nome as NOME, b.datae as DATAE, "
                           "cast(0 as numeric(18,2)) as VALOR_RECEBIDO, "
                           "cast(sum(b.vadem) as numeric(18,2)) as VALOR_CONCEDIDO "
                           "from cadconv a inner join despes b on b.convenio = a.convenio where ") +
            mesAno(QStringLiteral("b.datae")) +
            QStringLiteral("{E} group by a.numconv, a.nome, b.datae "
                           "union "
                           "select a.numconv, a.nome, c.dtlan, cast(sum(c.varec) as numeric(18,2)), "
                           "cast(0 as numeric(18,2)) "
                           "from cadconv a inner join receit c on c.convenio = a.convenio and c.convenio is not null "
                           "where ") +
            mesAno(QStringLiteral("c.dtlan")) + QStringLiteral("{E} group by a.numconv, a.nome, c.dtlan");
    // Both halves alias cadconv as a and each carries its own {E}, so this single filter text fits
    // both places.
    m.colunaEntidade = QStringLiteral(" AND A.EMPRESA");
    m.colunas = {{QStringLiteral("N.º Convênio"), QStringLiteral("NUMCONV"), 22.0, HAlign::Right, Empenho},
                 {QStringLiteral("Identificação do Convênio"), QStringLiteral("NOME"), 0.0, HAlign::Left, {}, false,
                  true},
                 {QStringLiteral("Valor Transferência Concedida R$"), QStringLiteral("VALOR_CONCEDIDO"), 40.0,
                  HAlign::Right, Valor, true},
                 {QStringLiteral("Valor Transferência Recebido R$"), QStringLiteral("VALOR_RECEBIDO"), 40.0,
                  HAlign::Right, Valor, true},
                 {QStringLiteral("Data"), QStringLiteral("DATAE"), 22.0, HAlign::Center, Data}};
    return m;
}

// The joins of the asset movements: asset, its sector and department (whose
// entity is the statement's).
const char* const JuncoesBens = "from pt_movbem a "
                                "inner join pt_cadpat b on b.codigo_pat = a.codigo_pat_mov "
                                "inner join pt_cadpats c on c.codigo_set = b.codigo_set_atu_pat "
                                "inner join pt_cadpatd d on d.codigo_des = c.codigo_des_set ";

// FORMA maps the origin code through upper(), so a lowercase 'd' still prints DOAÇÃO. A null or
// any other code falls to the else branch and prints COMPRA. CODLO takes the sector's lotação, or
// the department's when the sector has none, and NUMLIC_MOV prefers the movement's number to the
// asset's.
MembroAnexo anexoXXVI()
{
    MembroAnexo m;
    m.item = 23;
    m.numero = QStringLiteral("XXVI");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XXVI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "BENS MÓVEIS E IMÓVEIS ADQUIRIDOS");
    // An asset's further commitments complete its own: the lowest one when the
    // asset has none, and an asset without any is listed all the same.
    m.sql = QStringLiteral("select case upper(b.orig_pat) when 'D' then 'DOAÇÃO' when 'F' then 'FAB. PRÓPRIA' "
                           "when 'P' then 'PERMUTA' when 'O' then 'COMODATO' else 'COMPRA' end as FORMA, "
                           "b.codigo_gru_pat || '/' || b.chapa_pat as REG, b.discr_pat as DISCR_PAT, "
                           "a.valor_mov as VALOR_MOV, coalesce(c.codlo, d.codlo_des) as CODLO, "
                           "coalesce(b.nempg_pat, (select min(e.nempg_pte) from pt_cadpat_empen e "
                           "where e.codigo_pat_pte = b.codigo_pat)) as NEMPG_PAT, "
                           "coalesce(a.numlic_mov, b.numlic_pat) as NUMLIC_MOV ") +
            QString::fromLatin1(JuncoesBens) + QStringLiteral("where a.tipo_mov = 'A' and ") +
            mesAno(QStringLiteral("a.data_mov")) + QStringLiteral("{E} order by a.data_mov, a.codigo_mov");
    // The entity is read from the department at the end of the JuncoesBens chain (movement, asset,
    // sector, department).
    m.colunaEntidade = QStringLiteral(" AND d.empresa_des");
    m.primeiraLinha = PrimeiraLinha::Verde;
    // Annexes XXVI to XXVIII set rotuloTotal; annex X sets rotuloGrupo instead, for its per-entity
    // groups.
    m.rotuloTotal = QStringLiteral("Valor Total:");
    m.colunas = {{QStringLiteral("Forma de Aquisição"), QStringLiteral("FORMA"), 28.0},
                 {QStringLiteral("Registro Patrimonial"), QStringLiteral("REG"), 30.0},
                 {QStringLiteral("Identificação"), QStringLiteral("DISCR_PAT"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Lotação"), QStringLiteral("CODLO"), 22.0, HAlign::Center},
                 {QStringLiteral("Valor R$"), QStringLiteral("VALOR_MOV"), 27.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Nº NE"), QStringLiteral("NEMPG_PAT"), 20.0, HAlign::Right, Empenho},
                 {QStringLiteral("Procedimento Licitatório"), QStringLiteral("NUMLIC_MOV"), 32.0, HAlign::Center}};
    return m;
}

MembroAnexo anexoXXVII()
{
    MembroAnexo m;
    m.item = 24;
    m.numero = QStringLiteral("XXVII");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XXVII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                              "BENS MÓVEIS E IMÓVEIS BAIXADOS");
    // This annex adds pt_cadbai to the shared joins for the reason of the write-off, and keeps
    // only movements of type 'B'. Its ordering matches XXVI's.
    m.sql = QStringLiteral("select e.descricao_bai as MOTIVO_BAIXA, b.codigo_gru_pat || '/' || b.chapa_pat as REG, "
                           "b.discr_pat as DISCR_PAT, a.valor_mov as VALOR_MOV ") +
            QString::fromLatin1(JuncoesBens) +
            QStringLiteral("inner join pt_cadbai e on e.codigo_bai = a.codigo_bai_mov "
                           "where a.tipo_mov = 'B' and ") +
            mesAno(QStringLiteral("a.data_mov")) + QStringLiteral("{E} order by a.data_mov, a.codigo_mov");
    m.colunaEntidade = QStringLiteral(" AND d.empresa_des");
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.rotuloTotal = QStringLiteral("Valor Total:");
    // Lotação and Procedimento Licitatório name no field, unlike XXVI where CODLO and NUMLIC_MOV
    // fill them; this query selects neither value.
    m.colunas = {{QStringLiteral("Motivo Baixa"), QStringLiteral("MOTIVO_BAIXA"), 45.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Registro Patrimonial"), QStringLiteral("REG"), 30.0},
                 {QStringLiteral("Identificação"), QStringLiteral("DISCR_PAT"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Lotação"), {}, 22.0, HAlign::Center},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR_MOV"), 27.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Procedimento Licitatório"), {}, 32.0, HAlign::Center}};
    return m;
}

// One half of annex XXVIII: the accounts of the condition on the account's
// first four digits, with the treasury balance up to the month's last day in
// the column of available money or of investment.
QString metadeContas(const QString& condicaoConta, bool aplicacao)
{
    // The treasury balance is credits minus debits on the account up to :DATAFIM, with each empty
    // sum counted as 0. Credits of 500 and debits of 200 give 300; an account with no movements
    // gives 0.00.
    const QString saldo = QStringLiteral("(select cast(coalesce(sum(b.credi), 0) - coalesce(sum(b.debit), 0) "
                                         "as numeric(18,2)) from ordcai b where b.conta = a.conta "
                                         "and b.dtlan <= :DATAFIM)");
    const QString zero = QStringLiteral("cast(0 as numeric(18,2))");
    // The balance goes to DISPONIVEL or APLICACAO according to the flag, and the other column gets
    // zero. BANCO is left-padded to three digits ('1' becomes '001'), and a missing branch prints
    // '00000'. The inner join on TABCONTAS drops every account without a reconciled balance. The
    // trailing " {E} " keeps a space before whatever text is appended next.
    return QStringLiteral("select lpad(a.banco, 3, '0') as BANCO, coalesce(a.agencia, '00000') as AGENCIA, "
                          "coalesce(a.contac, a.conta) as CONTA, a.recur as DENOMINACAO, ") +
           (aplicacao ? zero : saldo) + QStringLiteral(" as DISPONIVEL, ") + (aplicacao ? saldo : zero) +
           QStringLiteral(" as APLICACAO, TC.SALDOBANCO as CONCILIADO "
                          "from descon a inner join TABCONTAS TC on TC.CONTABANCO = A.CONTA "
                          "where substring(a.balco from 1 for 4) ") +
           condicaoConta + QStringLiteral(" {E} ");
}

MembroAnexo anexoXXVIII()
{
    MembroAnexo m;
    m.item = 25;
    m.numero = QStringLiteral("XXVIII");
    m.titulo = QStringLiteral("TCE QV - SUBANEXO XXVIII - DEMONSTRATIVO ANALÍTICO DAS CONTAS BANCÁRIAS");
    // Only accounts with a reconciled bank balance (group 5) at the month's
    // end; accounts under '3111' are not listed, those under '3114' are
    // investments.
    m.sql = QStringLiteral("with TABCONTAS (CONTABANCO, SALDOBANCO) as ("
                           "select c.conta, sum(c.saldobanco) from concilia(:DATAFIM) c where c.grupo = 5 "
                           "group by c.conta) ") +
            metadeContas(QStringLiteral("not in ('3114','3111')"), false) + QStringLiteral("union all ") +
            metadeContas(QStringLiteral("= '3114'"), true) + QStringLiteral("ORDER BY 1, 2, 3");
    // Each half carries its own {E} on the alias a, so this one filter text fits both.
    m.colunaEntidade = QStringLiteral(" AND A.empresa");
    m.primeiraLinha = PrimeiraLinha::Verde;
    m.rotuloTotal = QStringLiteral("Saldo Total: ");
    m.colunas = {{QStringLiteral("Banco"), QStringLiteral("BANCO"), 15.0, HAlign::Center},
                 {QStringLiteral("Agência"), QStringLiteral("AGENCIA"), 20.0, HAlign::Center},
                 {QStringLiteral("Conta Corrente"), QStringLiteral("CONTA"), 30.0, HAlign::Center},
                 {QStringLiteral("Denominação"), QStringLiteral("DENOMINACAO"), 0.0, HAlign::Left, {}, false, true},
                 {QStringLiteral("Saldo Final R$\nEm Conta Corrente\nDisponível"), QStringLiteral("DISPONIVEL"), 35.0,
                  HAlign::Right, Valor, true},
                 {QStringLiteral("Saldo Final R$\nEm Conta Corrente\nAplicação Financeira"),
                  QStringLiteral("APLICACAO"), 35.0, HAlign::Right, Valor, true},
                 {QStringLiteral("Conciliado"), QStringLiteral("CONCILIADO"), 35.0, HAlign::Right, Valor, true}};
    return m;
}

} // namespace

const std::vector<MembroAnexo>& anexosContabeis()
{
    // The vector is built on the first call only, as a function-local static, and the returned
    // reference stays valid for the rest of the program. Members are listed in the order of their
    // numerals.
    static const std::vector<MembroAnexo> membros{anexoI(),   anexoV(),   anexoVI(),   anexoIX(),
                                                  anexoX(),   anexoXIX(), anexoXX(),   anexoXXI(),
                                                  anexoXXII(), anexoXXVI(), anexoXXVII(), anexoXXVIII()};
    return membros;
}

} // namespace statements
