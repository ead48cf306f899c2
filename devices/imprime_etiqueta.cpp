/*
 * Prints a badge's labels on each configured printer. imprimirEtiquetas reads the layout and
 * builds the badge's parameters. For every configuration entry with a port and pieces, it wraps
 * the layout's query to those pieces and prints through either the ZPL path (ImprimirEtiquetaZPL)
 * or the fixed-width path (imprimeLarguraFixa). It raises when entries were tried but none
 * produced a label, and it can record the printing when something printed. The fixed-width path
 * runs the data query, builds the final query from the layout's fields, then writes each copy's
 * lines to one open port, pausing between copies through espera_.
 */
#include "devices/imprime_etiqueta.h"

#include "devices/escritor_porta.h"
#include "devices/etiqueta_zpl.h"
#include "devices/layout_largura_fixa.h"
#include "devices/progresso_impressao.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <QRegularExpression>
#include <QThread>

TImprimeEtqClass::TImprimeEtqClass()
    : Config(2), espera_([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {}

// The global qualifier is needed: unqualified, the name would resolve to this member and call
// itself.
void TImprimeEtqClass::MarcaUtilizacaoLayout(int layout) {
    ::MarcaUtilizacaoLayout(layout);
}

void TImprimeEtqClass::RegistraImpressaoEtiqueta(const QString& cracha, bool segundaVia,
                                                 const QVariant& empresa,
                                                 const QDateTime& dataAbate) {
    // Second copies use their own script, and only that script also receives the user binding
    // below.
    Consulta c(sqlRecurso(segundaVia
                              ? QStringLiteral(":/dispositivos/registra_segunda_via_etiqueta.sql")
                              : QStringLiteral(":/dispositivos/registra_impressao_etiqueta.sql")));
    c.param(QStringLiteral("cracha"), cracha.trimmed())
        .param(QStringLiteral("data_abate"), dataAbate)
        .param(QStringLiteral("empresa"), empresa.toInt());
    if (segundaVia)
        c.param(QStringLiteral("usuario"), RetornaUsuario().trimmed());
    c.executa();
}

namespace {
// The pieces are pasted into the query: only a list of numbers is accepted.
QString listaPecas(const QString& pecas) {
    // Accepts digits separated by commas, with whitespace around them: " 10 , 20" passes, while
    // "", "10,,20" and "10;20" raise.
    static const QRegularExpression lista(QStringLiteral("^\\s*\\d+(\\s*,\\s*\\d+)*\\s*$"));
    if (!lista.match(pecas).hasMatch())
        throw ErroVelta(
            QStringLiteral("Lista de peças da impressora inválida: \"%1\".").arg(pecas));
    // Only spaces are removed, so " 10 , 20" becomes "10,20".
    return QString(pecas).remove(QLatin1Char(' '));
}
}  // namespace

void TImprimeEtqClass::imprimirEtiquetas(ProgressoImpressao* pGauge, const QString& pBanda,
                                         const QString& pPorta, int pSegundaVia, bool pUltima,
                                         const QString& pCodigoBarras) {
    // The last label prints a single copy. The copy count applies only to the fixed-width path;
    // the ZPL path prints one label per row.
    const int copias = pUltima ? 1 : QtdeEtiqueta;
    // Any active layout is accepted here, and novo_layout picks the printing path.
    Consulta l(
        QStringLiteral("SELECT sql, novo_layout FROM velta_ven.layout_exp "
                       "WHERE id_layout_exp = :layout AND ativo = 1"));
    l.param(QStringLiteral("layout"), IDLayout);
    if (!l.abrePrimeira())
        throw ErroVelta(QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.")
                            .arg(IDLayout));
    const QString sqlLayout = l.texto(QStringLiteral("sql"));
    const bool modelo = l.inteiro(QStringLiteral("novo_layout")) == 1;
    // An empty or blank band defaults to "AB".
    const QString banda = pBanda.trimmed().isEmpty() ? QStringLiteral("AB") : pBanda.trimmed();

    const ParametrosEtiqueta parametros = {
        {QStringLiteral("CRACHA"), pCodigoBarras.trimmed()},
        {QStringLiteral("DATA_ABATE"), DataAbate},
        {QStringLiteral("EMPRESA"), RetornaEmpresa().toInt()},
        {QStringLiteral("BANDA"), banda},
    };

    int tomadas = 0;
    int impressas = 0;
    // tomadas counts the entries whose query was tried, and impressas the entries that produced a
    // label.
    for (const TLayoutEtq& entrada : Config) {
        if (entrada.Porta.trimmed().isEmpty())
            continue;
        // When a port is given, only entries whose port matches it exactly (letter case and spaces
        // count) are used.
        if (!pPorta.isEmpty() && entrada.Porta != pPorta)
            continue;
        if (entrada.Pecas.trimmed().isEmpty())
            continue;
        // The layout's query becomes a subquery filtered to the entry's pieces by its ORIGEM
        // column; for example, pieces "1, 2" give "... ) T WHERE T.ORIGEM IN (1,2)". An invalid
        // list raises before the entry is counted.
        const QString sql = QStringLiteral("SELECT * FROM (") + sqlLayout +
                            QStringLiteral(") T WHERE T.ORIGEM IN (") + listaPecas(entrada.Pecas) +
                            QStringLiteral(")");
        ++tomadas;
        const bool imprimiu = modelo
                                  ? ImprimirEtiquetaZPL(parametros, entrada.Porta, sql, IDLayout, pGauge)
                                  : imprimeLarguraFixa(entrada, sql, parametros, copias, pGauge);
        if (imprimiu)
            ++impressas;
    }
    // Raised only when some entry was tried; with no usable entry, nothing prints and nothing
    // raises.
    if (tomadas > 0 && impressas == 0)
        throw ErroVelta(mensagemLayoutSemEtiqueta(
            IDLayout, QStringLiteral("o crachá %1").arg(pCodigoBarras.trimmed())));
    // Nothing printed is not a printing to record.
    if (ExecRegistraImpressao && impressas > 0)
        RegistraImpressaoEtiqueta(pCodigoBarras, pSegundaVia != 0, RetornaEmpresa(), DataAbate);
}

bool TImprimeEtqClass::imprimeLarguraFixa(const TLayoutEtq& entrada, const QString& sql,
                                          const ParametrosEtiqueta& parametros, int copias,
                                          ProgressoImpressao* progresso) {
    const TParametrosEtiquetaList lista(parametros);
    bool temLinhas = false;
    try {
        Consulta dados(sql);
        // Bound twice: once for the data query, and again below for the final query, which is
        // built from it and may declare the same parameters.
        lista.vincula(dados, sql, IDLayout);
        dados.executa();
        // The selection built for the layout's fields is kept in FTempSQL and then combined with
        // the wrapped query.
        FTempSQL = MontaSelecaoLarguraFixa(CamposLayout(IDLayout), dados, FCampo);
        const QString sqlFinal = SqlLarguraFixa(FTempSQL, sql);
        Consulta impressa(sqlFinal);
        lista.vincula(impressa, sqlFinal, IDLayout);
        impressa.executa();
        const QList<LinhaLarguraFixa> linhas = LeLinhasLarguraFixa(impressa);
        temLinhas = !linhas.isEmpty();
        // No row, no label: the printer is not even opened.
        if (temLinhas) {
            EscritorPorta porta(entrada.Porta);
            try {
                // lancaErroImpressora throws inside this try, so its message leaves through the
                // catch below like any other failure.
                porta.abre();
            } catch (const std::exception& e) {
                lancaErroImpressora(e, entrada.Porta);
            }
            if (progresso)
                progresso->mostra(copias, true);
            for (int copia = 0; copia < copias; ++copia) {
                // The callback advances the progress each time LinhasCopiaLarguraFixa calls it,
                // within every copy.
                const QStringList texto = LinhasCopiaLarguraFixa(linhas, [progresso] {
                    if (progresso)
                        progresso->avanca();
                });
                QByteArray bytes;
                for (const QString& linha : texto)
                    bytes += codificaAnsi(linha) + "\r\n";
                try {
                    if (!bytes.isEmpty())
                        porta.escreve(bytes);
                } catch (const std::exception& e) {
                    lancaErroImpressora(e, entrada.Porta);
                }
                // A 200 ms pause follows every copy, including the last.
                espera_(200);
            }
            if (progresso)
                progresso->esconde();
            try {
                porta.fecha();
            } catch (const std::exception& e) {
                lancaErroImpressora(e, entrada.Porta);
            }
        }
    } catch (...) {
        if (progresso)
            progresso->esconde();
        // The use is recorded only when this is enabled, and a failure of that record is only
        // logged, so the original exception is the one rethrown.
        if (ExecLayoutImpressaoDataUtilizacao)
            marcaUtilizacaoLayoutSemFalhar(IDLayout);
        throw;
    }
    // Recorded also when the query gave no rows. The ZPL path records the use inside Imprimir,
    // whatever this flag says.
    if (ExecLayoutImpressaoDataUtilizacao)
        MarcaUtilizacaoLayout(IDLayout);
    return temLinhas;
}
