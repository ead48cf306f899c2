/*
 * Builds the label engine's printer setup for the classification screens, checks the plant's label
 * layout, and prints blank labels straight to a port. ConfiguraImpressoras splits the pieces
 * between two printers only when simultaneous printing is on and a second port is given. For blank
 * labels, the layout's own query runs twice with its parameters null. The first run gives the
 * fields for the fixed-width selection, and the second runs that selection wrapped around the
 * query, whose rows are written to the port copy by copy.
 */
#include "classification/etiquetas_classificacao.h"

#include "devices/escritor_porta.h"
#include "devices/imprime_etiqueta.h"
#include "devices/layout_largura_fixa.h"
#include "devices/parametros_sql.h"
#include "module/consulta.h"
#include "module/erro_banco.h"

namespace {
// Lists the numbers of the pieces whose flag is positive, comma separated. Flags 1, 0, 2 give
// "1,3", because the chop drops the trailing comma. All flags zero give an empty string.
QString pecas(int traseiro, int pontaAgulha, int dianteiro) {
    QString r;
    if (traseiro > 0)
        r += QStringLiteral("1,");
    if (pontaAgulha > 0)
        r += QStringLiteral("2,");
    if (dianteiro > 0)
        r += QStringLiteral("3,");
    r.chop(1);
    return r;
}
}  // namespace

void ConfiguraImpressoras(TImprimeEtqClass& impressao, const TParametrosClassificacao& p,
                          const QDate& dataAbate, const QString& porta1, const QString& porta2) {
    impressao.ExecLayoutImpressaoDataUtilizacao = true;
    impressao.ExecRegistraImpressao = true;
    impressao.IDLayout = static_cast<int>(p.layoutEtiquetaClassificacao.toLongLong());
    impressao.DataAbate = QDateTime(dataAbate, QTime(0, 0));
    // A configured quantity of zero or less still prints one label.
    impressao.QtdeEtiqueta = qMax(1, p.quantidadeEtiquetas);
    impressao.Config.resize(2);
    impressao.Config[0] = TLayoutEtq{};
    impressao.Config[1] = TLayoutEtq{};
    impressao.Config[0].Layout = impressao.IDLayout;
    impressao.Config[1].Layout = impressao.IDLayout;
    impressao.Config[0].Porta = porta1.trimmed();
    impressao.Config[1].Porta = porta2.trimmed();
    // Simultaneous printing needs the parameter set to exactly 1 and a second port that is not
    // blank after trimming.
    impressao.ImpressaoSimultanea = p.utilizaEtiquetasSimultaneas == 1 && !porta2.trimmed().isEmpty();
    if (impressao.ImpressaoSimultanea) {
        impressao.Config[0].Pecas = pecas(p.imprimirP1Traseiro, p.imprimirP1PontaAgulha, p.imprimirP1Dianteiro);
        impressao.Config[1].Pecas = pecas(p.imprimirP2Traseiro, p.imprimirP2PontaAgulha, p.imprimirP2Dianteiro);
    } else {
        // Without simultaneous printing, the first printer takes every piece and the second keeps
        // the Pecas of its default TLayoutEtq.
        impressao.Config[0].Pecas = QStringLiteral("1,2,3");
    }
}

std::optional<QString> VerificaLayoutEtiqueta(const TParametrosClassificacao& p) {
    // The null check comes first, so the inactive message only appears for a configured layout
    // whose active flag is zero.
    if (p.layoutEtiquetaClassificacao.isNull())
        return QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa no "
                              "programa \"Parâmetros Compra de Gado\" !");
    if (p.layoutAtivo != 0)
        return std::nullopt;
    return QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!")
        .arg(p.layoutEtiquetaClassificacao.toLongLong());
}

namespace {
// The blank label's query must declare the carcass parameters, which stay null.
void bindNulos(Consulta& c, const QString& sql, int layout) {
    // Names match case-insensitively but are bound under the spelling the query itself declares.
    const QStringList declarados = parametrosDeclarados(sql);
    const auto declara = [&declarados](const char* nome) {
        for (const QString& d : declarados)
            if (d.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return d;
        return QString();
    };
    struct Exigido {
        const char* nome;
        const char* mensagem;
        QMetaType tipo;
    };
    const Exigido exigidos[] = {
        {"CRACHA", "Atenção! Parametro cracha, não localizado no Layoult ", QMetaType(QMetaType::Int)},
        {"DATA_ABATE", "Atenção! Parametro Data Abate, não localizado no Layoult ", QMetaType(QMetaType::QDateTime)},
        {"EMPRESA", "Atenção! Parametro Empresa, não localizado no Layoult ", QMetaType(QMetaType::Int)},
    };
    for (const Exigido& e : exigidos) {
        const QString nome = declara(e.nome);
        // If any of the three parameters is missing, the print stops with the layout number
        // appended to the message.
        if (nome.isEmpty())
            throw ErroVelta(QString::fromUtf8(e.mensagem) + QString::number(layout));
        // The three carcass parameters get nulls of a known type. Every other declared parameter
        // gets an untyped null below.
        c.param(nome, QVariant(e.tipo));
    }
    for (const QString& d : declarados)
        if (declara("CRACHA") != d && declara("DATA_ABATE") != d && declara("EMPRESA") != d)
            c.param(d, QVariant());
}
}  // namespace

void ImprimeEtiquetaBranco(int layout, int copias, const QString& porta, const std::function<void(int)>& espera) {
    if (layout == 0)
        throw ErroVelta(QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa no "
                                       "programa \"Parâmetros Compra de Gado\" !"));
    // Zero or negative copies print one.
    const int n = copias <= 0 ? 1 : copias;
    // The query text is fetched only for an active layout with this id.
    const QString sql = Consulta::escalar(QStringLiteral("SELECT sql FROM velta_ven.layout_exp\n"
                                                         " WHERE id_layout_exp = :layout AND ativo = 1"),
                                          {{QStringLiteral("layout"), layout}})
                            .toString();
    Consulta dados(sql);
    bindNulos(dados, sql, layout);
    // This first run only feeds MontaSelecaoLarguraFixa, which derives the column selection from
    // the layout's fields and this result.
    dados.executa();
    double campos = 0;
    const QString selecao = MontaSelecaoLarguraFixa(CamposLayout(layout), dados, campos);
    const QString sqlFinal = SqlLarguraFixa(selecao, sql);
    Consulta impressa(sqlFinal);
    // The final query wraps the layout's query, so it declares the same parameters and they must
    // be bound again.
    bindNulos(impressa, sqlFinal, layout);
    impressa.executa();
    const QList<LinhaLarguraFixa> linhas = LeLinhasLarguraFixa(impressa);
    EscritorPorta saida(porta);
    saida.abre();
    // The pause runs after the port is opened and before anything is written.
    if (espera)
        espera(1500);
    for (int copia = 0; copia < n; ++copia) {
        QByteArray bytes;
        // Each copy sends the same lines, each encoded as ANSI and ended with CRLF. A copy with no
        // lines writes nothing to the port.
        for (const QString& linha : LinhasCopiaLarguraFixa(linhas))
            bytes += codificaAnsi(linha) + "\r\n";
        if (!bytes.isEmpty())
            saida.escreve(bytes);
    }
    saida.fecha();
    // Reached only when nothing above raised, so a failed run leaves the layout's use unmarked.
    TImprimeEtqClass::MarcaUtilizacaoLayout(layout);
}

LayoutBranco ConsultaLayoutBranco(int layout) {
    LayoutBranco r;
    Consulta c(QStringLiteral("SELECT descricao, ativo FROM velta_ven.layout_exp WHERE id_layout_exp = :layout"));
    c.param(QStringLiteral("layout"), layout);
    // A layout of zero or less returns the empty result without touching the database, since the
    // short-circuit skips abrePrimeira.
    if (layout <= 0 || !c.abrePrimeira())
        return r;
    r.existe = true;
    // Any value other than 1 counts as inactive.
    r.ativo = c.inteiro(QStringLiteral("ativo")) == 1;
    r.descricao = c.texto(QStringLiteral("descricao"));
    return r;
}
