/*
 * Lays out the barcode sheets, each as a Relatorio with 6.35 mm margins and a confirmation barcode
 * in every page footer. The sheets built from lists first pass their query through ladoALado,
 * which turns rows tagged by LISTA into one wide row per position, so a single detail band prints
 * each list as its own column. GabaritoRastreabilidade reads the data for the template picked in
 * its radio filter in executa and builds the matching sheet in relatorio. The shortcut and
 * conformity sheets take no data.
 */
#include "reports/folhas_codigos.h"

#include "reports/codigo_barras.h"

#include <algorithm>

namespace {
constexpr double kMargem = 6.35;
constexpr QRgb kVermelho = 0xffc00000;

Fonte courier(double pontos, bool negrito = false) {
    return {QStringLiteral("Courier New"), pontos, negrito, false};
}

std::shared_ptr<Relatorio> folha(const QString& titulo) {
    auto r = std::make_shared<Relatorio>(titulo);
    r->margens(kMargem, kMargem, kMargem, kMargem);
    return r;
}

// An expression that gives the same text on every row, for barcodes whose content is fixed.
Expressao fixo(const QString& dados) {
    return [dados](const ContextoBanda&) { return QVariant(dados); };
}

Expressao coluna(const QString& nome) {
    return [nome](const ContextoBanda& c) { return c.valor(nome); };
}

// The confirmation code at the foot of every page, its caption under it.
void rodapeConfirma(Relatorio& r, double x, double largura, double altura, const QString& legenda) {
    // The band is the barcode's height plus 5.5 mm: the caption starts 0.5 mm below the bars and
    // is 4.5 mm tall.
    Banda& b = r.rodapePagina(altura + 5.5);
    b.codigoBarras(x, 0, largura, altura, fixo(FolhaCodigos::kConfirma));
    b.texto(x, altura + 0.5, largura, 4.5, legenda).fonte(courier(10)).centro();
}

// A row's text, its barcode below it, or the warning when the row has no barcode.
void item(Banda& b, double x, double largura, double yBarras, double larguraBarras, double alturaBarras,
          const QString& colunaTexto, const QString& colunaCodigo, const QString& colunaChave,
          double pontos) {
    // The text fills the box above the bars, so yBarras is both the text's height and the top of
    // the barcode.
    b.campo(x, 0, largura, yBarras, colunaTexto).fonte(courier(pontos)).topo();
    b.codigoBarras(x, yBarras, larguraBarras, alturaBarras, coluna(colunaCodigo));
    b.expressao(x, yBarras, largura, alturaBarras,
                [colunaTexto, colunaCodigo, colunaChave](const ContextoBanda& c) -> QVariant {
                    // Returns empty, so nothing prints over the bars, when the slot is blank (a
                    // shorter list ran out) or cabeEmCode39 accepts the code; otherwise the
                    // warning fills the barcode's box.
                    if (c.nulo(colunaTexto) || cabeEmCode39(c.texto(colunaCodigo)))
                        return {};
                    return FolhaCodigos::avisoSemCodigo(c.valor(colunaChave));
                })
        .fonte(courier(7, true))
        .cores(kVermelho)
        .quebraLinha()
        .topo();
}
}  // namespace

ConjuntoDados ladoALado(const ConjuntoDados& dados, const QStringList& listas, const QStringList& colunas) {
    // Output columns run list by list, e.g. G_CHAVE, G_DESCRICAO, G_COD_BARRA, then D_CHAVE.
    QStringList nomes;
    for (const QString& l : listas)
        for (const QString& c : colunas)
            nomes << l + QLatin1Char('_') + c;
    ConjuntoDados lado(nomes);
    QVector<QVector<int>> linhas(listas.size());
    const int lista = dados.indice(QStringLiteral("LISTA"));
    for (int i = 0; i < dados.linhas(); ++i) {
        // Rows whose LISTA is not among listas are dropped; each list keeps the query's row order.
        const int k = listas.indexOf(dados.valor(i, lista).toString());
        if (k >= 0)
            linhas[k] << i;
    }
    // The result has as many rows as the longest list: with 3 rows for G and 5 for D, rows 4 and 5
    // hold nulls in the G_ columns.
    int maior = 0;
    for (const auto& l : linhas)
        maior = std::max(maior, static_cast<int>(l.size()));
    for (int n = 0; n < maior; ++n) {
        QVector<QVariant> v;
        for (int k = 0; k < listas.size(); ++k)
            for (const QString& c : colunas)
                v << (n < linhas[k].size() ? dados.valor(linhas[k][n], c) : QVariant());
        lado.adicionaLinha(v);
    }
    return lado;
}

QString FolhaCodigos::avisoSemCodigo(const QVariant& chave) {
    // A non-null key selects the message about a number over 9999; a null key selects the one
    // about the sigla's characters.
    if (!chave.isNull())
        return QStringLiteral("SEM CÓDIGO DE BARRAS: o código %1 passa de 9999 e não cabe no código lido pelas estações.")
            .arg(chave.toString());
    return QStringLiteral("SEM CÓDIGO DE BARRAS: a sigla tem caracteres que o código de barras não representa.");
}

ConjuntoDados FolhaCodigos::leClassificacao(const LogicaRelatorio& logica) {
    return ladoALado(logica.consulta(QStringLiteral(":/relatorios/folha_classificacao.sql")),
                     {QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("Q")},
                     {QStringLiteral("CHAVE"), QStringLiteral("DESCRICAO"), QStringLiteral("COD_BARRA")});
}

ConjuntoDados FolhaCodigos::leSexoIdade(const LogicaRelatorio& logica) {
    return ladoALado(logica.consulta(QStringLiteral(":/relatorios/folha_sexo_idade.sql")),
                     {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("R")},
                     {QStringLiteral("ORDEM"), QStringLiteral("DESCRICAO"), QStringLiteral("COD_BARRA")});
}

ConjuntoDados FolhaCodigos::leMotivos(const LogicaRelatorio& logica) {
    return logica.consulta(QStringLiteral(":/relatorios/folha_motivos.sql"));
}

std::shared_ptr<Relatorio> FolhaCodigos::classificacao(const ConjuntoDados& listas, const QString& titulo) {
    auto r = folha(titulo);
    r->dados(listas);
    // Left edges in millimetres; each column is 46 mm wide and its bars are 33.9 mm wide.
    const double xs[] = {0, 48.9, 98.4, 149.2};
    const char* titulos[] = {"Gênero", "Destino", "Tipificação", "Qualidade"};
    const char* prefixos[] = {"G", "D", "T", "Q"};
    Banda& cab = r->cabecalhoPagina(9);
    // Each row is 4.2 mm of text, 9.9 mm of bars and 3.5 mm of space, 17.6 mm in all.
    Banda& d = r->detalhe(4.2 + 9.9 + 3.5);
    for (int i = 0; i < 4; ++i) {
        cab.texto(xs[i], 0, 46, 6, QString::fromUtf8(titulos[i])).fonte(courier(12, true));
        const QString p = QString::fromLatin1(prefixos[i]) + QLatin1Char('_');
        // CHAVE feeds avisoSemCodigo when this row's code cannot be printed.
        item(d, xs[i], 46, 4.2, 33.9, 9.9, p + QStringLiteral("DESCRICAO"), p + QStringLiteral("COD_BARRA"),
             p + QStringLiteral("CHAVE"), 8);
    }
    rodapeConfirma(*r, 158, 38.9, 8.7, QStringLiteral("Confirma"));
    return r;
}

std::shared_ptr<Relatorio> FolhaCodigos::sexoIdade(const ConjuntoDados& listas, const QString& titulo) {
    auto r = folha(titulo);
    r->dados(listas);
    const double xs[] = {4.2, 72.8, 142.1};
    const char* titulos[] = {"SEXO", "IDADE", "RAÇA"};
    const char* prefixos[] = {"S", "I", "R"};
    Banda& cab = r->cabecalhoPagina(9);
    // Each row is 5.8 mm of text, 14 mm of bars and 3.5 mm of space, 23.3 mm in all.
    Banda& d = r->detalhe(5.8 + 14 + 3.5);
    for (int i = 0; i < 3; ++i) {
        cab.texto(xs[i], 0, 50, 6, QString::fromUtf8(titulos[i])).fonte(courier(12, true));
        const QString p = QString::fromLatin1(prefixos[i]) + QLatin1Char('_');
        item(d, xs[i], 54, 5.8, 35, 14, p + QStringLiteral("DESCRICAO"), p + QStringLiteral("COD_BARRA"),
             p + QStringLiteral("ORDEM"), 9);
    }
    rodapeConfirma(*r, 162.5, 34.4, 16.9, QStringLiteral("CONFIRMA"));
    return r;
}

std::shared_ptr<Relatorio> FolhaCodigos::motivos(const ConjuntoDados& motivos, const QString& titulo) {
    auto r = folha(titulo);
    r->dados(motivos);
    r->cabecalhoPagina(9).texto(0, 0, r->larguraUtil(), 6, QStringLiteral("MOTIVOS DESCLASSIFICAÇÃO")).fonte(courier(12, true));
    // Three columns, each 65.766 mm wide.
    Banda& d = r->detalhe(5.8 + 14 + 3.5).colunas(3);
    // The single item sits at x 0 of the detail, which colunas(3) spreads over three columns.
    item(d, 0, 64, 5.8, 64, 14, QStringLiteral("SIGLA"), QStringLiteral("COD_BAR"), QString(), 12);
    rodapeConfirma(*r, 162.5, 34.4, 16.9, QStringLiteral("CONFIRMA"));
    return r;
}

std::shared_ptr<Relatorio> FolhaCodigos::atalhos(const QString& titulo) {
    auto r = folha(titulo);
    r->cabecalhoPagina(9).texto(0, 0, r->larguraUtil(), 6, QStringLiteral("Atalhos")).fonte(courier(12, true));
    struct Atalho {
        const char* rotulo;
        const char* codigo;
        double x, y, largura;
    };
    const Atalho atalhos[] = {
        {"F2 - Brinco", "F2", 58.5, 3.7, 52}, {"F3 - Lote", "F3", 58.5, 26.5, 52},
        {"F4 - Crachá", "F4", 58.5, 50.3, 52}, {"F5 - Sexo", "F5", 58.5, 74.9, 52},
        {"F6 - Idade", "F6", 111.9, 3.7, 85}, {"F7 - Raça", "F7", 111.9, 26.5, 85},
        {"F8 - Desclassificação Manual", "F8", 111.9, 50.3, 85},
    };
    // Tall enough for the lowest row: y 74.9 plus 4.8 mm of label, 13.2 mm of bars and 4 mm of
    // space, 96.9 mm in all.
    Banda& b = r->titulo(74.9 + 4.8 + 13.2 + 4);
    for (const Atalho& a : atalhos) {
        b.texto(a.x, a.y, a.largura, 4.8, QString::fromUtf8(a.rotulo)).fonte(courier(11)).topo();
        // Each barcode encodes the key's name, e.g. "F2", under its label.
        b.codigoBarras(a.x, a.y + 4.8, 27.3, 13.2, fixo(QString::fromLatin1(a.codigo)));
    }
    rodapeConfirma(*r, 158, 38.9, 8.7, QStringLiteral("Confirma"));
    return r;
}

std::shared_ptr<Relatorio> FolhaCodigos::naoConforme(const QString& titulo) {
    auto r = folha(titulo);
    constexpr double esquerda = 11.6, direita = 112.4, rotulo = 10, acima = 7.1, abaixo = 78.3;
    constexpr double largura = 74.9, altura = 24.3;
    // The height covers the lower block: 10 + 78.3 puts it at 88.3 mm, and 7.1 mm of label, 24.3
    // mm of bars and 4 mm more make 123.7 mm in all.
    Banda& b = r->titulo(rotulo + abaixo + acima + altura + 4);
    b.texto(esquerda, 0, largura, 6, QStringLiteral("NÃO CONFORME")).fonte(courier(12, true));
    b.texto(direita, 0, largura, 6, QStringLiteral("CONFORME")).fonte(courier(12, true));
    const auto bloco = [&](double x, double y, const QString& texto, const QString& dados) {
        b.texto(x, y, largura + 10, acima, texto).fonte(courier(13)).topo();
        b.codigoBarras(x, y + acima, largura, altura, fixo(dados));
    };
    // Each code is 15 characters, blanks included: a reader that trims them still sends the code.
    bloco(esquerda, rotulo, QStringLiteral("SB - Sem Brinco"), QStringLiteral("SB").leftJustified(15));
    bloco(esquerda, rotulo + abaixo, QStringLiteral("NR - Não Rastreado"), QStringLiteral("NR").leftJustified(15));
    // The right column has only this block, level with the first one on the left.
    bloco(direita, rotulo, QStringLiteral("SB-EX - Sem Brinco Exportável"), QStringLiteral("SB-EX").leftJustified(15));
    return r;
}

// A radio filter with four options, the first one preselected.
GabaritoRastreabilidade::GabaritoRastreabilidade(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::radio(QStringLiteral("TIPO_GABARITO"), QStringLiteral("Tipo Gabarito"),
                                               {QStringLiteral("Motivos Desclassificação"),
                                                QStringLiteral("Sexo / Idade / Raça"),
                                                QStringLiteral("Códigos de Classificação"), QStringLiteral("Atalhos")},
                                               0)
                                     .objetoTela(QStringLiteral("rgTipo"))
                                     .aceita({QStringLiteral("tipo")})}) {}

void GabaritoRastreabilidade::executa() {
    // The lists of the chosen template only; the others stay closed.
    dados_ = ConjuntoDados();
    // Recorded so that relatorio builds the template that was read, even if the radio choice
    // changes before printing.
    executado_ = tipo();
    switch (executado_) {
    case Motivos: dados_ = FolhaCodigos::leMotivos(*this); break;
    case SexoIdadeRaca: dados_ = FolhaCodigos::leSexoIdade(*this); break;
    case Classificacao: dados_ = FolhaCodigos::leClassificacao(*this); break;
    // The shortcut sheet reads nothing, so dados_ stays empty.
    case Atalhos: break;
    }
}

std::shared_ptr<Relatorio> GabaritoRastreabilidade::relatorio() {
    const QString t = variante().titulo();
    switch (executado_) {
    case Motivos: return FolhaCodigos::motivos(dados_, t);
    case SexoIdadeRaca: return FolhaCodigos::sexoIdade(dados_, t);
    case Classificacao: return FolhaCodigos::classificacao(dados_, t);
    case Atalhos: break;
    }
    // Reached for Atalhos and for any value outside the four cases.
    return FolhaCodigos::atalhos(t);
}
