/*
 * Builds the slaughter traceability report from two queries that executa runs: the slaughter rows
 * and, per lot, the DIA numbers still free. relatorio lays the rows out by lot, one lot per page,
 * with the column headings in the lot heading. The free DIAs are kept in a hash by lot id, read by
 * diasNaoUsados and by the lot footer's sub-report. relatorio needs executa first, or the report
 * has no rows and no free DIAs.
 */
#include "reports/rastreabilidade_abate.h"

namespace {
// One table column: its heading, its data column, and x and width in mm; the lot heading and the
// detail use the same values, so each heading sits over its cells.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
};
// The columns are contiguous, each x being the previous x plus its width, covering 0 to 197 mm.
constexpr Coluna colSq{"SQ", "SEQUENCIA_ABATE", 0, 14};
constexpr Coluna colBrinco{"Número do Brinco", "BRINCO", 14, 34};
constexpr Coluna colDia{"Número do D.I.A.", "DIA", 48, 34};
constexpr Coluna colSituacao{"Situação", "SITUACAO", 82, 24};
constexpr Coluna colMotivo{"Motivo", "DESC_MOTIVO", 106, 91};
}  // namespace

RastreabilidadeAbate::RastreabilidadeAbate(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::empresa(QStringLiteral("EMPRESA")).objetoTela(QStringLiteral("DBLookupComboBoxEmpresa")),
                                 Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                     .aceita({QStringLiteral("data")})}) {}

void RastreabilidadeAbate::executa() {
    dados_ = consulta(QStringLiteral(":/relatorios/r_registro_abate.sql"));
    // Cleared so a second run does not add to the previous run's lists.
    diasLivres_.clear();
    const ConjuntoDados livres = consulta(QStringLiteral(":/relatorios/r_registro_abate_dias_livres.sql"));
    // Each row adds one DIA number to its lot's list; a lot with no rows gets no entry.
    for (int i = 0; i < livres.linhas(); ++i)
        diasLivres_[livres.valor(i, QStringLiteral("ID_LOTE_ABATE")).toLongLong()]
            << livres.valor(i, QStringLiteral("NUMERO_DIA")).toString();
}

// Builds a one-column set from the lot's list; an unknown lot gives an empty set with the
// NUMERO_DIA column.
ConjuntoDados RastreabilidadeAbate::diasNaoUsados(qlonglong lote) const {
    ConjuntoDados d(QStringList{QStringLiteral("NUMERO_DIA")});
    for (const QString& dia : diasLivres_.value(lote))
        d.adicionaLinha({dia});
    return d;
}

std::shared_ptr<Relatorio> RastreabilidadeAbate::relatorio() {
    const QString titulo = variante().titulo();
    auto r = std::make_shared<Relatorio>(titulo);
    r->dados(dados_);
    const double w = r->larguraUtil();

    // Page header: the title centred across the usable width, then the values of P_DATA_ABATE and
    // P_EMPRESA, and a rule at 17 mm.
    Banda& cab = r->cabecalhoPagina(20);
    cab.texto(0, 1, w, 7, titulo).fonte(Fonte::negrita(12)).centro();
    cab.texto(0, 10, 28, 4.5, QStringLiteral("Data do Abate:")).negrito();
    cab.campo(28, 10, 30, 4.5, QStringLiteral("P_DATA_ABATE")).mascara(Mascara::Data);
    cab.texto(70, 10, 18, 4.5, QStringLiteral("Empresa:")).negrito();
    cab.campo(88, 10, w - 88, 4.5, QStringLiteral("P_EMPRESA"));
    cab.linha(0, 17, w, 17).espessura(0.3);

    // One page per lot; the heading repeats the lot's fields and holds the column headings at 19
    // mm, each framed on a grey background.
    Grupo& lote = r->grupo(QStringLiteral("ID_LOTE_ABATE")).novaPagina();
    Banda& gc = lote.cabecalho(26);
    gc.texto(0, 1, 14, 4.5, QStringLiteral("Lote:")).negrito();
    gc.campo(14, 1, 30, 4.5, QStringLiteral("SEQUENCIA"));
    gc.texto(60, 1, 24, 4.5, QStringLiteral("Procedência:")).negrito();
    gc.campo(84, 1, 30, 4.5, QStringLiteral("SIGLA_DESTINO"));
    gc.texto(0, 6, 38, 4.5, QStringLiteral("Nome do Pecuarista:")).negrito();
    gc.campo(38, 6, w - 38, 4.5, QStringLiteral("PECUARISTA"));
    gc.texto(0, 11, 38, 4.5, QStringLiteral("Propriedade Rural:")).negrito();
    gc.campo(38, 11, w - 38, 4.5, QStringLiteral("PROPRIEDADE_RURAL"));
    for (const Coluna& c : {colSq, colBrinco, colDia, colSituacao, colMotivo})
        gc.texto(c.x, 19, c.largura, 6, QString::fromUtf8(c.titulo)).negrito().moldura().cores(0xff000000, 0xffdcdcdc);

    Banda& d = r->detalhe(4.5);
    // Cells are inset 0.5 mm on each side of their heading: Número do Brinco starts at 14.5 mm and
    // is 33 mm wide.
    for (const Coluna& c : {colSq, colBrinco, colDia, colSituacao, colMotivo})
        d.campo(c.x + 0.5, 0, c.largura - 1, 4.5, QString::fromLatin1(c.campo));

    // The lot's DIAs no record used, only when there are any.
    Banda& gr = lote.rodape(2);
    // The hash is captured by value, so the sub-report reads its own copy whenever the layout
    // calls it, whatever happens to diasLivres_ afterwards.
    gr.subRelatorio([diasLivres = diasLivres_](const ContextoBanda& c) -> std::shared_ptr<Relatorio> {
        const QStringList dias = diasLivres.value(c.valor(QStringLiteral("ID_LOTE_ABATE")).toLongLong());
        if (dias.isEmpty())
            return nullptr;
        ConjuntoDados livres(QStringList{QStringLiteral("NUMERO_DIA")});
        for (const QString& dia : dias)
            livres.adicionaLinha({dia});
        auto s = std::make_shared<Relatorio>(QStringLiteral("Relação de D.I.A. não Conforme"));
        s->dados(livres);
        Banda& t = s->titulo(14);
        t.texto(0, 3, 120, 5, QStringLiteral("Relação de D.I.A. não Conforme")).fonte(Fonte::negrita(9));
        t.texto(0, 8.5, 40, 5, QStringLiteral("Número de D.I.A.")).negrito().moldura().cores(0xff000000, 0xffdcdcdc);
        s->detalhe(4.5).campo(0.5, 0, 39, 4.5, QStringLiteral("NUMERO_DIA"));
        return s;
    });

    // Page footer: a rule, the name in 7 pt bold, and the page number right-aligned in the last 40
    // mm.
    Banda& rod = r->rodapePagina(8);
    rod.linha(0, 1, w, 1).espessura(0.3);
    rod.texto(0, 2, 80, 5, QStringLiteral("Velta - Sistemas Corporativos")).fonte(Fonte::negrita(7));
    rod.paginacao(w - 40, 2, 40, 5, QStringLiteral("Pag.: %1")).fonte(Fonte::normal(7)).direita();
    return r;
}
