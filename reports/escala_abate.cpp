/*
 * Builds the slaughter schedule. executa() runs the schedule query with JIT switched off for that
 * query alone, then totals heads per habilitation from those same rows and picks the title from
 * the first row's closing state. relatorio() lays the rows out in landscape, choosing columns by
 * the layout options and stretching the text columns to the usable width. It keeps each lot
 * together as one group and ends with totals, the habilitation legend and an optional observation
 * and signature block. relatorio() relies on what executa() stored.
 */
#include "reports/escala_abate.h"

#include "module/consulta.h"

#include <QMap>

#include <algorithm>

namespace {
struct Coluna {
    QString titulo;
    QString campo;
    double largura;
    bool texto;  // a text column: wraps, and takes its share of the free width
    // The left edge, filled in only once the widths have been scaled in relatorio().
    double x = 0;
};

constexpr QRgb cinza = 0xffdcdcdc;
constexpr QRgb preto = 0xff000000;

// The planner cannot size the schedule's steps well (a lot's groups, pens and returns), and on a
// large day its estimate has the server compile the query (JIT), which then takes longer than
// running it. Compilation is off for the schedule's query; the session's setting comes back after.
class SemCompilacao {
public:
    // Saves the session's current jit value before switching it off, so the destructor can put
    // that value back.
    SemCompilacao() : anterior_(Consulta::escalar(QStringLiteral("SELECT current_setting('jit')")).toString()) {
        // The false argument makes the change last for the whole session rather than just the
        // transaction, which is why the destructor has to undo it.
        Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', false)"));
    }
    ~SemCompilacao() {
        // Destructors are implicitly noexcept, so an exception escaping here would end the
        // program; any failure to restore is swallowed instead.
        try {
            Consulta::escalar(QStringLiteral("SELECT set_config('jit', :anterior, false)"),
                              {{QStringLiteral("anterior"), anterior_}});
        } catch (...) {
            // A lost connection takes the setting with it.
        }
    }
    SemCompilacao(const SemCompilacao&) = delete;
    SemCompilacao& operator=(const SemCompilacao&) = delete;

private:
    QString anterior_;
};
}  // namespace

EscalaAbate::EscalaAbate(const VarianteRelatorio& variante)
    : LogicaRelatorio(
          variante,
          {Filtro::empresa().comTodas().objetoTela(QStringLiteral("DBLookupComboBoxEmpresa")),
           Filtro::linha(QStringLiteral("LINHA")).comTodas(),
           Filtro::data(QStringLiteral("DATA"), QStringLiteral("Data do Abate")).aceita({QStringLiteral("data_abate")}),
           Filtro::radio(QStringLiteral("ORDENAR_SEQUENCIA"), QStringLiteral("Ordenar Currais"),
                         {QStringLiteral("Por Sequência"), QStringLiteral("Por Lançamento")})
               .aceita({QStringLiteral("ordenar")})
               .objetoTela(QStringLiteral("rdbSequencia")),
           Filtro::opcao(QStringLiteral("DESCONTAR_DEVOLUCOES"), QStringLiteral("Descontar Devoluções"))
               .aceita({QStringLiteral("descontar")})
               .objetoTela(QStringLiteral("ckbDescontarDevolucoes")),
           Filtro::radio(QStringLiteral("P_LISTAR_GTA_SERIE"), QStringLiteral("Imprimir"),
                         {QStringLiteral("Ordem de Compra"), QStringLiteral("GTA")})
               .aceita({QStringLiteral("imprimir")})
               .objetoTela(QStringLiteral("rbOrdemCompra")),
           Filtro::opcao(QStringLiteral("IMPRIMIR_ASSINATURA"), QStringLiteral("Imprimir Assinatura"))
               .aceita({QStringLiteral("assinatura")})
               .objetoTela(QStringLiteral("chkImprimirAssinatura")),
           Filtro::opcao(QStringLiteral("PREVISAO"), QStringLiteral("Listar Previsão de Recebimento de Animais"))
               .aceita({QStringLiteral("previsao")})
               .objetoTela(QStringLiteral("ChkBxPrevisao")),
           Filtro::observacao().objetoTela(QStringLiteral("mmObservacao"))}) {}

// A forecast takes precedence over everything else. Otherwise a FECHAMENTO_ESCALA_ABATE of 1 adds
// "Aberta" while DATA_FECHAMENTO is null and "Fechada" once it is set. For example, false, 1 and
// null give "Escala de Abate - Aberta", while a null or other flag gives the plain title.
QString EscalaAbate::tituloEscala(bool previsao, const QVariant& fechamentoEscala, const QVariant& dataFechamento) {
    const QString titulo = QStringLiteral("Escala de Abate");
    if (previsao)
        return titulo + QStringLiteral(" - Previsão");
    if (!fechamentoEscala.isNull() && fechamentoEscala.toInt() == 1)
        return titulo + (dataFechamento.isNull() ? QStringLiteral(" - Aberta") : QStringLiteral(" - Fechada"));
    return titulo;
}

void EscalaAbate::executa() {
    const QVariant empresa = leLinha();
    {
        SemCompilacao semCompilacao;
        dados_ = consulta(QStringLiteral(":/relatorios/r26_escala_abate.sql"));
    }

    // The heads per habilitation, from the rows just read (the same deduction of returns).
    struct Soma {
        int prioridade;
        QString descricao;
        qlonglong quantidade = 0;
    };
    QMap<QString, Soma> porSigla;
    for (int i = 0; i < dados_.linhas(); ++i) {
        const QString sigla = dados_.valor(i, QStringLiteral("SIGLA")).toString();
        // operator[] adds an entry the first time a sigla appears. Priority and description are
        // overwritten by every row, so the last row of each sigla decides them, while quantities
        // accumulate.
        Soma& s = porSigla[sigla];
        s.prioridade = dados_.valor(i, QStringLiteral("PRIORIDADE")).toInt();
        s.descricao = dados_.valor(i, QStringLiteral("DESCRICAO_DESTINO")).toString();
        s.quantidade += dados_.valor(i, QStringLiteral("QUANTIDADE")).toLongLong();
    }
    QVector<QPair<QString, Soma>> ordem;
    for (auto it = porSigla.cbegin(); it != porSigla.cend(); ++it)
        ordem.append({it.key(), it.value()});
    // QMap yields siglas in ascending order, and the stable sort keeps that order among equal
    // priorities; for example, A (2), B (1), C (1) come out as B, C, A.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const auto& a, const auto& b) { return a.second.prioridade < b.second.prioridade; });
    habilitacoes_ = ConjuntoDados(QStringList{QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE")});
    for (const auto& [sigla, s] : ordem)
        habilitacoes_.adicionaLinha({sigla, s.descricao, s.quantidade});

    padrao_ = padrao(empresa);
    // With no rows there is no closing state to read, so null values yield the plain title or the
    // forecast title.
    padrao_.titulo = dados_.vazio() ? tituloEscala(valor(QStringLiteral("PREVISAO")).toBool(), {}, {})
                                    : tituloEscala(valor(QStringLiteral("PREVISAO")).toBool(),
                                                   dados_.valor(0, QStringLiteral("FECHAMENTO_ESCALA_ABATE")),
                                                   dados_.valor(0, QStringLiteral("DATA_FECHAMENTO")));
}

std::shared_ptr<Relatorio> EscalaAbate::relatorio() {
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->paisagem();
    r->dados(dados_);
    const double w = r->larguraUtil();

    // The columns of the member and the chosen layout ("Ordem de Compra" or "GTA").
    const bool gta = valor(QStringLiteral("P_LISTAR_GTA_SERIE")).toInt() == 1;
    const bool sistemaProducao = valor(QStringLiteral("EXIBE_SISTEMA_PRODUCAO")).toBool();
    const bool especie = gta || valor(QStringLiteral("EXIBE_ESPECIE")).toBool();
    std::vector<Coluna> colunas{{QStringLiteral("Seq. Lote"), QStringLiteral("SEQUENCIA"), 11, false}};
    if (gta)
        colunas.push_back({QStringLiteral("GTA"), QStringLiteral("GTA"), 22, true});
    else
        colunas.push_back({QStringLiteral("O.C"), QStringLiteral("ORDEM_COMPRA"), 11, false});
    colunas.push_back({QStringLiteral("Curral"), QStringLiteral("CURRAL"), 14, true});
    colunas.push_back({QStringLiteral("Pecuarista"), QStringLiteral("PECUARISTA"), 30, true});
    colunas.push_back({QStringLiteral("Propriedade Rural"), QStringLiteral("PROPRIEDADE_RURAL"), 26, true});
    if (sistemaProducao) {
        colunas.push_back({QStringLiteral("Sistema de Produção"), QStringLiteral("EXPLORACAO_PECUARIA_FORMATADO"), 18, true});
        colunas.push_back({QStringLiteral("Observação"), QStringLiteral("PROPRIEDADE_OBSERVACAO"), 26, true});
    }
    colunas.push_back({QStringLiteral("Cidade"), QStringLiteral("PROCEDENCIA"), 24, true});
    if (especie)
        colunas.push_back({QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 18, true});
    colunas.push_back({QStringLiteral("Macho"), QStringLiteral("QUANTIDADE_MACHO"), 11, false});
    colunas.push_back({QStringLiteral("Fêmea"), QStringLiteral("QUANTIDADE_FEMEA"), 11, false});
    colunas.push_back({QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), 17, false});
    colunas.push_back({QStringLiteral("Sequência"), QStringLiteral("FAIXA_SEQUENCIA"), 18, false});
    // Fixed columns keep their widths, and text columns share the remaining width in proportion to
    // their nominal widths. The text total is never zero, because Curral, Pecuarista, Propriedade
    // Rural and Cidade are always present. For example, the Ordem de Compra layout with no options
    // has 79 fixed and 94 text, so a usable width of 267 gives (267 - 79) / 94 = 2, and Curral
    // becomes 28 wide.
    double fixa = 0, texto = 0;
    for (const Coluna& c : colunas)
        (c.texto ? texto : fixa) += c.largura;
    const double fator = (w - fixa) / texto;
    double x = 0;
    for (Coluna& c : colunas) {
        if (c.texto)
            c.largura *= fator;
        c.x = x;
        x += c.largura;
    }
    // Returns a copy of the first column with that field. It is only asked for the Macho and Fêmea
    // columns, which every layout includes.
    const auto coluna = [&colunas](const QString& campo) {
        return *std::find_if(colunas.begin(), colunas.end(), [&](const Coluna& c) { return c.campo == campo; });
    };

    const double y = alturaPadraoCabecalho + 0.5;
    const double yTitulos = y + 11;
    Banda& cab = cabecalhoPadrao(*r, padrao_, yTitulos + 8);
    // The SIF field is centred in the span from 34 on the left to 22 short of the usable width.
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    // The line, date and ordering shown are fields of the data rows, whereas the returns notice
    // depends on the DESCONTAR_DEVOLUCOES filter.
    cab.texto(0, y, 30, 4.5, QStringLiteral("Linha Produção:")).negrito();
    cab.campo(30, y, 100, 4.5, QStringLiteral("P_LINHA"));
    cab.texto(135, y, 28, 4.5, QStringLiteral("Data do Abate:")).negrito();
    cab.campo(163, y, 30, 4.5, QStringLiteral("P_DATA")).mascara(Mascara::Data);
    cab.texto(0, y + 5, 38, 4.5, QStringLiteral("Curral Ordenado Por:")).negrito();
    cab.campo(38, y + 5, 40, 4.5, QStringLiteral("P_ORDENAR"));
    if (valor(QStringLiteral("DESCONTAR_DEVOLUCOES")).toBool())
        cab.texto(135, y + 5, 60, 4.5, QStringLiteral("Deduzindo Devoluções")).negrito();
    for (const Coluna& c : colunas)
        cab.texto(c.x, yTitulos, c.largura, 7, c.titulo).fonte(Fonte::negrita(7)).quebraLinha().centro().cores(preto, cinza).moldura();

    Banda& d = r->detalhe(4.5);
    const Fonte corpo = Fonte::normal(7);
    for (const Coluna& c : colunas) {
        // Head counts are right-aligned under the quantity mask, text columns are inset 0.5 on
        // each side and wrap, and the remaining fixed columns are centred.
        if (c.campo == QLatin1String("QUANTIDADE_MACHO") || c.campo == QLatin1String("QUANTIDADE_FEMEA"))
            d.campo(c.x, 0.3, c.largura - 0.8, 4, c.campo).fonte(corpo).mascara(Mascara::Quantidade).direita().topo();
        else if (c.texto)
            d.campo(c.x + 0.5, 0.3, c.largura - 1, 4, c.campo).fonte(corpo).quebraLinha().topo();
        else
            d.campo(c.x, 0.3, c.largura, 4, c.campo).fonte(corpo).centro().topo();
    }

    // One group per lot, kept on one page and closed by a line.
    Grupo& lote = r->grupo(QStringLiteral("QUEBRA")).mantemJunto();
    lote.rodape(1).linha(0, 0.3, w, 0.3).espessura(0.15);

    const Coluna macho = coluna(QStringLiteral("QUANTIDADE_MACHO"));
    const Coluna femea = coluna(QStringLiteral("QUANTIDADE_FEMEA"));
    const QString observacao = valor(QStringLiteral("OBSERVACAO")).toString();
    // An observation made only of blanks counts as absent; the text printed is the value as
    // entered.
    const bool comObservacao = !observacao.trimmed().isEmpty();
    const bool assinatura = valor(QStringLiteral("IMPRIMIR_ASSINATURA")).toBool();
    Banda& s = r->sumario(8);
    s.linha(0, 1, w, 1).espessura(0.4);
    // The Total caption ends 1 before the Macho column, so it sits just left of the two head sums,
    // which lie beneath their own columns.
    s.texto(macho.x - 30, 2, 29, 5, QStringLiteral("Total")).fonte(Fonte::negrita(8)).direita();
    s.soma(macho.x, 2, macho.largura - 0.8, 5, macho.campo).fonte(Fonte::negrita(8));
    s.soma(femea.x, 2, femea.largura - 0.8, 5, femea.campo).fonte(Fonte::negrita(8));
    // Copied into the closure, so the legend subreport holds its own rows instead of reaching back
    // into this object.
    const ConjuntoDados habilitacoes = habilitacoes_;
    s.subRelatorio([habilitacoes](const ContextoBanda&) {
        return legendaQuantidades(QStringLiteral("Habilitações"), QStringLiteral("Sigla"), QStringLiteral("SIGLA"),
                                  habilitacoes, QStringLiteral("Qtde"));
    });
    s.subRelatorio([comObservacao, observacao, assinatura, w](const ContextoBanda&) -> std::shared_ptr<Relatorio> {
        // With neither an observation nor a signature, no closing block is built at all.
        if (!comObservacao && !assinatura)
            return nullptr;
        auto fim = std::make_shared<Relatorio>(QStringLiteral("Observações"));
        // A one-row set makes the detail band print exactly once, carrying the observation text.
        ConjuntoDados uma(QStringList{QStringLiteral("OBSERVACAO")});
        uma.adicionaLinha({observacao});
        fim->dados(uma);
        // The detail shrinks to a height of 2 when only the signature is wanted, leaving no empty
        // observation space.
        Banda& b = fim->detalhe(comObservacao ? 12 : 2);
        if (comObservacao) {
            b.texto(0, 3, 40, 5, QStringLiteral("Observações")).fonte(Fonte::negrita(9));
            b.campo(0, 8, w, 4, QStringLiteral("OBSERVACAO")).quebraLinha().topo();
        }
        if (assinatura) {
            Banda& a = fim->sumario(22);
            // A 90-wide signature line centred on the usable width, running from w/2 - 45 to w/2 +
            // 45, with its caption in the same span below it.
            a.linha(w / 2 - 45, 16, w / 2 + 45, 16).espessura(0.3);
            a.texto(w / 2 - 45, 17, 90, 5, QStringLiteral("Inspetor da Rastreabilidade")).centro();
        }
        return fim;
    });

    rodapePadrao(*r, padrao_);
    return r;
}
