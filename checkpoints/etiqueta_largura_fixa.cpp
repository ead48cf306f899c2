#include "checkpoints/etiqueta_largura_fixa.h"

#include "devices/escritor_porta.h"
#include "devices/layout_largura_fixa.h"
#include "module/consulta.h"

// A fixed-width label: one line per register of each row of the layout's query, written in the
// printer's code page, one copy. The layout's use is recorded also when the port fails. False
// when the query gave no row (nothing is sent).
bool imprimeLarguraFixa(const QString& sql, const ParametrosEtiqueta& parametros,
                        const QString& porta, int layout) {
    const TParametrosEtiquetaList lista(parametros);
    Consulta dados(sql);
    lista.vincula(dados, sql, layout);
    dados.executa();
    double campos = 0;
    const QString selecao = MontaSelecaoLarguraFixa(CamposLayout(layout), dados, campos);
    const QString sqlImpresso = SqlLarguraFixa(selecao, sql);
    Consulta impressa(sqlImpresso);
    lista.vincula(impressa, sqlImpresso, layout);
    impressa.executa();
    QByteArray texto;
    for (const QString& linha : LinhasCopiaLarguraFixa(LeLinhasLarguraFixa(impressa)))
        texto += codificaAnsi(linha) + "\r\n";
    try {
        // No row, no job: an empty job is an error for the print queue.
        if (!texto.isEmpty()) {
            EscritorPorta escritor(porta);
            escritor.abre();
            escritor.escreve(texto);
            escritor.fecha();
        }
    } catch (const std::exception& e) {
        marcaUtilizacaoLayoutSemFalhar(layout);
        lancaErroImpressora(e, porta);
    }
    MarcaUtilizacaoLayout(layout);
    return !texto.isEmpty();
}
