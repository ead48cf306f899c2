/*
 * Builds the documentation check on a landscape page. executa runs one query and loads the
 * company's header under code R24. relatorio draws a two-tier header, with group titles over their
 * sub-columns and single-level columns spanning both tiers. It then adds a detail band in which
 * every cell wraps and the status cell can append the refusal reason. The constant column table
 * gives the header and the detail the same x and width.
 */
#include "reports/conferencia_documentacao.h"

namespace {
// Positions are in millimetres. Each x is the previous x plus its width, for example 0 + 12 = 12
// and 12 + 36 = 48, and GTA ends at 264 + 20 = 284.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
};
constexpr Coluna colOc{"O.C.", "ID_ORDEM_COMPRA_GADO", 0, 12};
constexpr Coluna colPecuarista{"Pecuarista", "NOME", 12, 36};
constexpr Coluna colPropriedade{"Propriedade Rural", "PROPRIEDADE_RURAL", 48, 34};
constexpr Coluna colData{"Data", "DATA_CONFERENCIA_TEXTO", 82, 22};
constexpr Coluna colUsuario{"Usuário", "USUARIO_CONFERENCIA", 104, 20};
constexpr Coluna colStatus{"Status", "STATUS_DOCUMENTACAO", 124, 38};
constexpr Coluna colNome{"Nome", "RESPONSAVEL_PROPRIEDADE_NOME", 162, 38};
constexpr Coluna colCpf{"CPF", "RESPONSAVEL_PROPRIEDADE_CPF", 200, 24};
constexpr Coluna colEspecie{"Espécie", "ESPECIE", 224, 14};
constexpr Coluna colSerie{"Série", "SERIE", 238, 10};
constexpr Coluna colNumero{"Número", "NUMERO_NOTA_FISCAL_PRODUTOR", 248, 16};
constexpr Coluna colGta{"GTA", "NUMERO_GTA", 264, 20};

// These two colours are passed to cores for every header cell, both group titles and column
// titles.
constexpr QRgb cinza = 0xffdcdcdc;
constexpr QRgb preto = 0xff000000;
}  // namespace

ConferenciaDocumentacao::ConferenciaDocumentacao(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::empresa().comTodas().objetoTela(QStringLiteral("DBLookupComboBoxEmpresa")),
                       Filtro::linha(QStringLiteral("LINHA")),
                       Filtro::data(QStringLiteral("DATA"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data_abate")})}) {}

void ConferenciaDocumentacao::executa() {
    const QVariant empresa = leLinha();
    dados_ = consulta(QStringLiteral(":/relatorios/r24_conferencia_documentacao.sql"));
    padrao_ = padrao(empresa);
    padrao_.codigo = QStringLiteral("R24");  // printed, though the caption has no code
}

std::shared_ptr<Relatorio> ConferenciaDocumentacao::relatorio() {
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->paisagem();
    r->dados(dados_);
    const double w = r->larguraUtil();

    const double y = alturaPadraoCabecalho + 0.5;
    // The group row starts 6 mm below the filter line and the title row 5 mm further down. The
    // header band ends 6 mm below that, after the column titles.
    const double yGrupos = y + 6;
    const double yTitulos = yGrupos + 5;
    Banda& cab = cabecalhoPadrao(*r, padrao_, yTitulos + 6);
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    cab.texto(0, y, 30, 4.5, QStringLiteral("Linha Produção:")).negrito();
    cab.campo(30, y, 100, 4.5, QStringLiteral("P_LINHA"));
    cab.texto(135, y, 28, 4.5, QStringLiteral("Data do Abate:")).negrito();
    cab.campo(163, y, 30, 4.5, QStringLiteral("P_DATA")).mascara(Mascara::Data);
    // A group spans from its first column's x to its last column's right edge. Conferência, for
    // example, runs from 82 to 124 + 38 = 162, a width of 80.
    const auto grupo = [&](const Coluna& de, const Coluna& ate, const QString& titulo) {
        cab.texto(de.x, yGrupos, ate.x + ate.largura - de.x, 5, titulo).fonte(Fonte::negrita(7)).centro()
            .cores(preto, cinza).moldura();
    };
    grupo(colData, colStatus, QStringLiteral("Conferência"));
    grupo(colNome, colCpf, QStringLiteral("Responsável Legal"));
    grupo(colEspecie, colNumero, QStringLiteral("Nota Fiscal Produtor"));
    // Columns without a group are drawn 11 mm tall from yGrupos, covering both the 5 mm group row
    // and the 6 mm title row.
    for (const Coluna& c : {colOc, colPecuarista, colPropriedade, colGta})
        cab.texto(c.x, yGrupos, c.largura, 11, QString::fromUtf8(c.titulo)).fonte(Fonte::negrita(7)).centro()
            .cores(preto, cinza).moldura();
    for (const Coluna& c : {colData, colUsuario, colStatus, colNome, colCpf, colEspecie, colSerie, colNumero})
        cab.texto(c.x, yTitulos, c.largura, 6, QString::fromUtf8(c.titulo)).fonte(Fonte::negrita(7)).centro()
            .cores(preto, cinza).moldura();

    // A refused check carries its reason on a second line, under its status.
    Banda& d = r->detalhe(3.6);
    // Every detail cell is inset 0.5 mm on each side (width minus 1), aligned to the top and
    // wrapped, so cells of unequal length stay aligned at the top.
    const Fonte corpo = Fonte::normal(7);
    for (const Coluna& c : {colOc, colPecuarista, colPropriedade, colData, colUsuario, colNome, colCpf, colEspecie,
                            colSerie, colNumero, colGta})
        d.campo(c.x + 0.5, 0.2, c.largura - 1, 3.3, QString::fromLatin1(c.campo)).fonte(corpo).quebraLinha().topo();
    // The reason is appended only when DOCUMENTACAO_ACEITA is not 1 and MOTIVO is not empty. An
    // accepted check never shows a reason, even when MOTIVO is filled. A refusal with MOTIVO set
    // prints as the status followed by the reason on a new line.
    d.expressao(colStatus.x + 0.5, 0.2, colStatus.largura - 1, 3.3, [](const ContextoBanda& c) -> QVariant {
         const QString status = c.texto(QStringLiteral("STATUS_DOCUMENTACAO"));
         const QString motivo = c.texto(QStringLiteral("MOTIVO"));
         return c.valor(QStringLiteral("DOCUMENTACAO_ACEITA")).toInt() == 1 || motivo.isEmpty()
                    ? status
                    : status + QLatin1Char('\n') + motivo;
     }).fonte(corpo).quebraLinha().topo();

    rodapePadrao(*r, padrao_);
    return r;
}
