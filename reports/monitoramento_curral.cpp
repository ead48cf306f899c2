#include "reports/monitoramento_curral.h"

#include "module/dialogs.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"
#include "reports/filtros_relatorio.h"
#include "reports/padrao_relatorio.h"

#include <QMap>

#include <cmath>

namespace {
const QString exportacao = QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8");
const bool registrado = RegistroRelatorios::registra(exportacao, [] { return std::make_unique<MonitoramentoCurral>(); });

// Column layout of the detail (mm from the left margin).
struct Coluna {
    const char* titulo;
    const char* campo;
    double x;
    double largura;
};
constexpr Coluna colLote{"Lote", "SEQUENCIA", 0, 8};
constexpr Coluna colCurral{"Curral", "CURRAL", 8, 12};
constexpr Coluna colChegada{"Data de Chegada", "DATA_CHEGADA", 20, 16};
constexpr Coluna colPecuarista{"Pecuarista", "PECUARISTA", 36, 29};
constexpr Coluna colPropriedade{"Propriedade Rural", "PROPRIEDADE", 65, 24};
constexpr Coluna colCidade{"Cidade", "CIDADE", 89, 20};
constexpr Coluna colMacho{"Macho", "QUANTIDADE_BOI", 109, 10};
constexpr Coluna colFemea{"Fêmea", "QUANTIDADE_VACA", 119, 10};
constexpr Coluna colTotal{"Total", "QUANTIDADE_TOTAL", 129, 10};
constexpr Coluna colHabilitacao{"Habilitação", "SIGLA", 139, 16};
constexpr Coluna colPlaca{"Placa", "PLACA_CAMINHAO", 155, 18.5};
constexpr Coluna colGta{"GTA", "GTA", 173.5, 23.8};

const Coluna colunas[] = {colLote, colCurral, colChegada, colPecuarista, colPropriedade, colCidade,
                          colMacho, colFemea, colTotal, colHabilitacao, colPlaca, colGta};

constexpr QRgb cinza = 0xffdcdcdc;

std::shared_ptr<Relatorio> legenda(const QString& titulo, const QString& rotuloCodigo, const QString& campoCodigo,
                                   const ConjuntoDados& dados) {
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(titulo);
    r->dados(dados);
    Banda& t = r->titulo(8);
    t.texto(0, 3, 120, 5, titulo).fonte(Fonte::negrita(9));
    Banda& c = r->cabecalhoPagina(5);
    c.texto(0, 0, 25, 5, rotuloCodigo).negrito().cores(0xff000000, cinza);
    c.texto(25, 0, 75, 5, QStringLiteral("Descrição")).negrito().cores(0xff000000, cinza);
    c.texto(100, 0, 20, 5, QStringLiteral("Quantidade")).negrito().direita().cores(0xff000000, cinza);
    Banda& d = r->detalhe(4.5);
    d.campo(0, 0, 25, 4.5, campoCodigo);
    d.campo(25, 0, 75, 4.5, QStringLiteral("DESCRICAO"));
    d.campo(100, 0, 20, 4.5, QStringLiteral("QUANTIDADE")).mascara(Mascara::Quantidade).direita();
    Banda& s = r->sumario(6);
    s.linha(0, 0.5, 120, 0.5);
    s.texto(25, 1, 75, 4.5, QStringLiteral("Total")).negrito();
    s.soma(100, 1, 20, 4.5, QStringLiteral("QUANTIDADE")).negrito();
    return r;
}
}  // namespace

bool MonitoramentoCurral::mostraTextoLote(int indice, int maiorIndice, bool todaNumeracao) {
    if (todaNumeracao)
        return true;
    const int meio = static_cast<int>(std::floor(maiorIndice / 2.0 + 0.5));
    return indice == std::max(1, meio);
}

void MonitoramentoCurral::defineParametro(const QString& nome, const QString& valor) {
    const QString n = nome.toLower();
    if (n == QLatin1String("id_linha_producao") || n == QLatin1String("linha")) {
        bool ok = false;
        const qlonglong id = valor.toLongLong(&ok);
        if (!ok)
            throw ErroVelta(QStringLiteral("Linha de produção inválida: %1").arg(valor));
        idLinha_ = id;
    } else if (n == QLatin1String("data_abate") || n == QLatin1String("data")) {
        dataAbate_ = leData(nome, valor);
    } else if (n == QLatin1String("p_listar_gta_serie") || n == QLatin1String("gta_serie")) {
        if (valor != QLatin1String("0") && valor != QLatin1String("1"))
            throw ErroVelta(QStringLiteral("%1 aceita 0 (Por Faixa) ou 1 (Toda Numeração).").arg(nome));
        todaNumeracao_ = valor == QLatin1String("1");
    } else {
        throw ErroVelta(QStringLiteral("Parâmetro desconhecido: %1 (use id_linha_producao, data_abate, "
                                       "p_listar_gta_serie).").arg(nome));
    }
}

bool MonitoramentoCurral::valida() {
    if (idLinha_.isNull()) {
        dialogos().aviso(QStringLiteral("Por favor informe a Linha Produção!"));
        return false;
    }
    if (!dataAbate_.isValid()) {
        dialogos().aviso(QStringLiteral("Por favor, informe uma data válida!"));
        return false;
    }
    return true;
}

void MonitoramentoCurral::executa() {
    Consulta linha(QStringLiteral("SELECT id_linha_producao || ' - ' || descricao AS descricao, codigo_empresa\n"
                                  "  FROM velta_pcp.linha_producao WHERE id_linha_producao = :id"));
    linha.param(QStringLiteral("id"), idLinha_);
    if (!linha.abrePrimeira())
        throw ErroVelta(QStringLiteral("Linha de produção %1 não cadastrada.").arg(idLinha_.toString()));
    descricaoLinha_ = linha.texto(QStringLiteral("descricao"));
    empresaLinha_ = linha.valor(QStringLiteral("codigo_empresa"));

    // A large day's plans cost enough to start JIT compilation, which takes seconds for queries
    // of this size and gains nothing on the rows they read.
    Transacao transacao;
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));

    Consulta principal(sqlRecurso(QStringLiteral(":/relatorios/r01_monitoramento_curral.sql")));
    principal.param(QStringLiteral("ID_LINHA_PRODUCAO"), idLinha_)
        .param(QStringLiteral("DATA_ABATE"), dataAbate_)
        .param(QStringLiteral("P_LISTAR_GTA_SERIE"), todaNumeracao_ ? 1 : 0);
    dados_ = ConjuntoDados::de(principal);

    // The habilitation legend reads the heads per habilitation of these rows through key 4 of
    // the multi-value table.
    QMap<QString, qlonglong> cabecasPorSigla;
    const int sigla = dados_.indice(QStringLiteral("SIGLA"));
    const int total = dados_.indice(QStringLiteral("QUANTIDADE_TOTAL"));
    for (int i = 0; i < dados_.linhas(); ++i)
        cabecasPorSigla[dados_.valor(i, sigla).toString()] += dados_.valor(i, total).toLongLong();
    LimpaClausulaIn(chaveHabilitacoes);
    Consulta chave(QStringLiteral("INSERT INTO velta.clausula_in (chave, caracter, numero) VALUES (:chave, :sigla, :cabecas)"));
    for (auto c = cabecasPorSigla.cbegin(); c != cabecasPorSigla.cend(); ++c) {
        chave.param(QStringLiteral("chave"), chaveHabilitacoes)
            .param(QStringLiteral("sigla"), c.key())
            .param(QStringLiteral("cabecas"), c.value())
            .executa();
    }

    Consulta motivos(sqlRecurso(QStringLiteral(":/relatorios/r01_legenda_motivos.sql")));
    motivos.param(QStringLiteral("ID_LINHA_PRODUCAO"), idLinha_).param(QStringLiteral("DATA_ABATE"), dataAbate_);
    motivos_ = ConjuntoDados::de(motivos);
    Consulta habilitacoes(sqlRecurso(QStringLiteral(":/relatorios/r01_legenda_habilitacoes.sql")));
    habilitacoes_ = ConjuntoDados::de(habilitacoes);
    transacao.confirma();

    imprimiDataEmissao_ = leImprimiDataEmissao(empresaLinha_);
    usuario_ = RetornaUsuario();
}

std::shared_ptr<Relatorio> MonitoramentoCurral::relatorio() {
    auto r = std::make_shared<Relatorio>(QStringLiteral("Monitoramento de Recebimento de Animais - Etapa Curral"));
    r->dados(dados_);
    const double w = r->larguraUtil();

    PadraoRelatorio padrao;
    padrao.titulo = r->nomeTitulo();
    padrao.codigo = QStringLiteral("R01");
    padrao.logotipo = logotipo();
    padrao.imprimiDataEmissao = imprimiDataEmissao_;
    padrao.emissao = agora();
    padrao.usuario = usuario_;

    Banda& cab = cabecalhoPadrao(*r, padrao, 36);
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    const double y = alturaPadraoCabecalho + 0.5;
    cab.texto(0, y, 27, 4.5, QStringLiteral("Linha Produção:")).negrito();
    cab.texto(27, y, 70, 4.5, descricaoLinha_);
    cab.texto(105, y, 25, 4.5, QStringLiteral("Data do Abate:")).negrito();
    cab.texto(130, y, 30, 4.5, dataAbate_.toString(QStringLiteral("dd/MM/yyyy")));
    cab.texto(0, y + 5, 27, 4.5, QStringLiteral("Empresa:")).negrito();
    cab.campo(27, y + 5, 120, 4.5, QStringLiteral("EMPRESA"));
    for (const Coluna& c : colunas) {
        cab.texto(c.x, 29, c.largura, 7, QString::fromUtf8(c.titulo)).fonte(Fonte::negrita(7)).quebraLinha()
            .centro().cores(0xff000000, cinza).moldura();
    }

    const bool toda = todaNumeracao_;
    const Condicao textoLote = [toda](const ContextoBanda& c) {
        return mostraTextoLote(c.valor(QStringLiteral("INDICE_SEQUENCIA")).toInt(),
                               c.valor(QStringLiteral("MAIOR_INDICE")).toInt(), toda);
    };
    Banda& d = r->detalhe(4.5);
    const Fonte corpo = Fonte::normal(7);
    for (const Coluna& c : {colLote, colCurral, colPecuarista, colPropriedade, colCidade, colGta})
        d.campo(c.x + 0.5, 0.3, c.largura - 1, 4, QString::fromLatin1(c.campo)).fonte(corpo).quebraLinha().topo().visivel(textoLote);
    d.campo(colChegada.x + 0.5, 0.3, colChegada.largura - 1, 4, QStringLiteral("DATA_CHEGADA"))
        .fonte(corpo).mascara(Mascara::DataHoraMinuto).quebraLinha().topo().visivel(textoLote);
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        d.campo(c.x, 0.3, c.largura - 0.5, 4, QString::fromLatin1(c.campo)).fonte(corpo).mascara(Mascara::Quantidade).direita().topo();
    d.campo(colHabilitacao.x, 0.3, colHabilitacao.largura, 4, QStringLiteral("SIGLA")).fonte(corpo).centro().topo();
    d.campo(colPlaca.x + 0.5, 0.3, colPlaca.largura - 1, 4, QStringLiteral("PLACA_CAMINHAO")).fonte(corpo).topo();
    if (toda) {
        d.linha(colGta.x, 0, colGta.x, 4.5);  // the GTA column's dividing line
    } else {
        d.linha(0, 0, 0, 4.5);  // the lines that frame the lot's columns
        d.linha(colMacho.x, 0, colMacho.x, 4.5);
    }

    Grupo& lote = r->grupo(QStringLiteral("SEQUENCIA_QUEBRA")).mantemJunto();
    Banda& rod = lote.rodape(6);
    rod.linha(0, 0.3, w, 0.3).espessura(0.15);
    rod.texto(colCidade.x, 0.8, colCidade.largura, 4.5, QStringLiteral("Total do Lote")).negrito().pontos(7).direita();
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        rod.soma(c.x, 0.8, c.largura - 0.5, 4.5, QString::fromLatin1(c.campo)).negrito().pontos(7);

    Banda& sum = r->sumario(9);
    sum.linha(0, 1, w, 1).espessura(0.4);
    sum.texto(colCidade.x - 10, 2, colCidade.largura + 10, 5, QStringLiteral("Total Geral")).fonte(Fonte::negrita(8)).direita();
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        sum.soma(c.x - 4, 2, c.largura + 3.5, 5, QString::fromLatin1(c.campo)).fonte(Fonte::negrita(8));
    const ConjuntoDados motivos = motivos_;
    const ConjuntoDados habilitacoes = habilitacoes_;
    sum.subRelatorio([motivos](const ContextoBanda&) {
        return legenda(QStringLiteral("Motivos de Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"), motivos);
    });
    sum.subRelatorio([habilitacoes](const ContextoBanda&) {
        return legenda(QStringLiteral("Habilitações"), QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), habilitacoes);
    });

    rodapePadrao(*r, padrao);
    return r;
}
