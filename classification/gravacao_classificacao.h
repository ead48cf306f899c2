#pragma once

#include "classification/classificacao_modelo.h"
#include "classification/dialogos_classificacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVector>

// One save of the final classification: every check, the record's update, the weighing link and
// its weight class, the nomenclature, the anomalies, the chamber checks and the quality
// occurrences, in one transaction on the session given (the main one by default). A refusal rolls
// everything back and gives the operator's message; a database error rolls back and raises.
struct PedidoGravacao {
    const TParametrosClassificacao* parametros = nullptr;
    QDate dataAbate;
    int empresa = 0;
    QString estacao;               // this workstation's name
    bool dif = false;              // this workstation is a DIF station
    QString banda;                 // "A", "B", "AB"
    qint64 idRegistroAbate = 0;
    TEscolhasClassificacao escolhas;
    QVector<OcorrenciaPendente> ocorrencias;
    bool enderecoVisivel = false;  // the address box shows (an address is asked here)
};

struct ResultadoGravacao {
    bool gravou = false;
    QString recusa;                // the operator's message when refused
    bool recusaEspera = false;     // the message waits for OK (no auto-close)
    qint64 idRegistroAbate = 0;
    QString banda;
    QVariant idCarcacaPesagem;     // the weighing linked
    int instrucoes = 0;            // SQL statements run
};

ResultadoGravacao GravaClassificacao(const PedidoGravacao& pedido, DialogosClassificacao& dialogos,
                                     const QSqlDatabase& banco = {});
