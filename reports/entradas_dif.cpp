/*
 * Builds report R22 with its own layout: an eleven-column table under a two-tier header, one
 * detail row per entry, and a summary holding two count subreports. executa() runs the query,
 * derives the per-reason and per-destination counts from those same rows with contagem(), and sets
 * up the header. relatorio() draws only from the stored sets, so it must run after executa().
 */
#include "reports/entradas_dif.h"

#include <QMap>

namespace {
// A column's heading, the row field it prints, and its left edge and width.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
};
// The tag column holds a whole 15-digit tag.
constexpr Coluna colLote{"Lote", "NUMERO_LOTE", 0, 15};
// Columns sit edge to edge, each x being the previous x plus its width: 0 + 15 = 15 for Seq, 15 +
// 9 = 24 for Brinco, and so on, ending at 185.1 + 12.1 = 197.2.
constexpr Coluna colSeq{"Seq", "SEQUENCIA_ABATE", 15, 9};
constexpr Coluna colBrinco{"Brinco", "NUMERO_BRINCO", 24, 27};
constexpr Coluna colMotivo{"Motivo", "MOTIVO", 51, 28};
constexpr Coluna colDestino{"Destino", "DESTINO", 79, 22};
constexpr Coluna colGrauM{"Grau", "GRAU_MUTILACAO", 101, 18};
constexpr Coluna colQuartoM{"Quarto", "QUARTO_MUTILACAO", 119, 18};
constexpr Coluna colGrauC{"Grau", "GRAU_CONTUSAO", 137, 18};
constexpr Coluna colQuartoC{"Quarto", "QUARTO_CONTUSAO", 155, 18};
constexpr Coluna colEntrada{"Entrada", "PESO_ENTRADA", 173, 12.1};
constexpr Coluna colSaida{"Saída", "PESO_SAIDA", 185.1, 12.1};

constexpr QRgb cinza = 0xffdcdcdc;
constexpr QRgb preto = 0xff000000;

// Counts the rows for each text of one column. QMap keeps its keys sorted, so the result comes out
// in ascending text order; for example, destinations "B", "A", "B" give A 1 and then B 2.
ConjuntoDados contagem(const ConjuntoDados& d, const QString& coluna) {
    QMap<QString, qlonglong> n;
    for (int i = 0; i < d.linhas(); ++i)
        ++n[d.valor(i, coluna).toString()];
    ConjuntoDados r(QStringList{coluna, QStringLiteral("QTDE")});
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        r.adicionaLinha({it.key(), it.value()});
    return r;
}

std::shared_ptr<Relatorio> resumo(const QString& rotulo, const QString& coluna, const ConjuntoDados& dados) {
    // An empty count set returns null, so no title or total row is built for it.
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(rotulo);
    r->dados(dados);
    Banda& t = r->titulo(11);
    // Only the reason summary is titled "Resumo"; any other label gets "Resumo por Destino".
    t.texto(0, 3, 95, 5, rotulo == QLatin1String("Motivo") ? QStringLiteral("Resumo") : QStringLiteral("Resumo por Destino"))
        .fonte(Fonte::negrita(9));
    // The label and quantity headings split the 95-wide box into 75 + 20, matching the detail and
    // total positions below.
    t.texto(0, 8, 75, 3.5, rotulo).negrito().pontos(7).cores(preto, cinza);
    t.texto(75, 8, 20, 3.5, QStringLiteral("Quantidade")).negrito().pontos(7).direita().cores(preto, cinza);
    Banda& d = r->detalhe(3.6);
    d.campo(0.5, 0, 74, 3.6, coluna).pontos(7);
    d.campo(75, 0, 20, 3.6, QStringLiteral("QTDE")).pontos(7).mascara(Mascara::Quantidade).direita();
    Banda& s = r->sumario(5);
    s.linha(0, 0.5, 95, 0.5);
    s.texto(0.5, 1, 74, 4, QStringLiteral("Total")).negrito().pontos(7);
    s.soma(75, 1, 20, 4, QStringLiteral("QTDE")).negrito().pontos(7);
    return r;
}
}  // namespace

EntradasDif::EntradasDif(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha(QStringLiteral("p_linha_producao")).objetoTela(QStringLiteral("dblLinhaProducao")),
                                 Filtro::data(QStringLiteral("p_DataAbate"), QStringLiteral("Data Abate"))
                                     .aceita({QStringLiteral("data")})
                                     .objetoTela(QStringLiteral("dtDataInicio"))
                                     .aviso(QStringLiteral("Data inválida!"))}) {}

void EntradasDif::executa() {
    const QVariant empresa = leLinha();
    dados_ = consulta(QStringLiteral(":/relatorios/r22_entradas_dif.sql"));
    motivos_ = contagem(dados_, QStringLiteral("MOTIVO"));
    destinos_ = contagem(dados_, QStringLiteral("DESTINO"));
    padrao_ = padrao(empresa);
    padrao_.titulo = QStringLiteral("Inspeção DIF");
    padrao_.codigo = QStringLiteral("R22");
}

std::shared_ptr<Relatorio> EntradasDif::relatorio() {
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->dados(dados_);
    const double w = r->larguraUtil();

    // The line and date sit just under the standard header and the column titles 6 lower. The
    // header band is sized to end 10 below the titles, just past their 9-high boxes.
    const double y = alturaPadraoCabecalho + 0.5;
    const double yGrupos = y + 6;
    Banda& cab = cabecalhoPadrao(*r, padrao_, yGrupos + 10);
    cab.texto(0, y, 36, 4.5, QStringLiteral("Linha de Produção:")).negrito();
    cab.texto(36, y, 90, 4.5, valores().exibicao(QStringLiteral("p_linha_producao")));
    cab.texto(130, y, 30, 4.5, QStringLiteral("Data Produção:")).negrito();
    cab.texto(160, y, 30, 4.5, valor(QStringLiteral("p_DataAbate")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const auto titulo = [&](double x, double yy, double largura, double altura, const QString& texto) {
        cab.texto(x, yy, largura, altura, texto).fonte(Fonte::negrita(7)).centro().cores(preto, cinza).moldura();
    };
    // Ungrouped columns get one 9-high title spanning both tiers. Grouped ones get a 4.5-high
    // group title over two columns, with each column's own title in the lower tier; for example,
    // Mutilação spans 18 + 18 = 36 from x 101.
    for (const Coluna& c : {colLote, colSeq, colBrinco, colMotivo, colDestino})
        titulo(c.x, yGrupos, c.largura, 9, QString::fromUtf8(c.titulo));
    titulo(colGrauM.x, yGrupos, colGrauM.largura + colQuartoM.largura, 4.5, QStringLiteral("Mutilação"));
    titulo(colGrauC.x, yGrupos, colGrauC.largura + colQuartoC.largura, 4.5, QStringLiteral("Contusão"));
    titulo(colEntrada.x, yGrupos, colEntrada.largura + colSaida.largura, 4.5, QStringLiteral("Peso"));
    for (const Coluna& c : {colGrauM, colQuartoM, colGrauC, colQuartoC, colEntrada, colSaida})
        titulo(c.x, yGrupos + 4.5, c.largura, 4.5, QString::fromUtf8(c.titulo));

    Banda& d = r->detalhe(3.8);
    const Fonte corpo = Fonte::normal(6.5);
    // Fields are inset 0.4 on each side, so they are 0.8 narrower than their column, and they wrap
    // onto further lines.
    for (const Coluna& c : {colLote, colSeq, colBrinco, colMotivo, colDestino, colGrauM, colQuartoM, colGrauC, colQuartoC})
        d.campo(c.x + 0.4, 0.2, c.largura - 0.8, 3.4, QString::fromLatin1(c.campo)).fonte(corpo).quebraLinha().topo();
    for (const Coluna& c : {colEntrada, colSaida})
        d.campo(c.x, 0.2, c.largura - 0.5, 3.4, QString::fromLatin1(c.campo)).fonte(corpo).mascara(Mascara::Peso).direita().topo();

    Banda& s = r->sumario(3);
    s.linha(0, 1, w, 1).espessura(0.3);
    // The closures carry their own copies of the two count sets, not a pointer to this object, and
    // pass them to resumo().
    const ConjuntoDados motivos = motivos_, destinos = destinos_;
    s.subRelatorio([motivos](const ContextoBanda&) { return resumo(QStringLiteral("Motivo"), QStringLiteral("MOTIVO"), motivos); });
    s.subRelatorio([destinos](const ContextoBanda&) { return resumo(QStringLiteral("Destino"), QStringLiteral("DESTINO"), destinos); });

    rodapePadrao(*r, padrao_);
    return r;
}
