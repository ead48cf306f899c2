#pragma once

#include "classification/classificacao_modelo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVector>
#include <optional>

// The final classification after weighing: the record of a badge linked to its lot's next free
// weighing, whose classification it takes.

// The record read for a badge (compared whole), not yet classified.
struct RegistroPesagem {
    qint64 idRegistroAbate = 0;
    qint64 idLoteAbate = 0;
    qint64 sequenciaAbate = 0;
    QString cracha;
    QString numeroLote;
    QString sequenciaLote;
};
std::optional<RegistroPesagem> RegistroDoCrachaPesagem(const QString& cracha, const QDate& dataAbate,
                                                       int empresa);

// The highest printed slaughter sequence of the date (0: none); tipoSequencia "E" counts the
// company's records only.
qint64 UltimaSequenciaImpressa(const QDate& dataAbate, int empresa, const QString& tipoSequencia);

// One save: the record locked and still open, the lot's next free weighing locked (another
// station's is skipped), its classification copied onto the record with the link, and the
// occurrences, in one transaction on the session given (the main one by default). A refusal
// rolls everything back and gives the operator's message; a database error rolls back and raises.
struct PedidoGravacaoPesagem {
    qint64 idRegistroAbate = 0;
    int empresa = 0;
    QString estacao;                       // this workstation's name
    int informaGeneroPrimeiroPonto = 0;
    QVector<OcorrenciaPendente> ocorrencias;
};

struct ResultadoGravacaoPesagem {
    bool gravou = false;
    QString recusa;
    qint64 idCarcacaPesagem = 0;
    int instrucoes = 0;
};

ResultadoGravacaoPesagem GravaClassificacaoPesagem(const PedidoGravacaoPesagem& pedido,
                                                   const QSqlDatabase& banco = {});

// Records on the carcass that its labels came out.
void MarcaEtiquetaImpressa(qint64 idRegistroAbate);

// The classified carcasses of the date linked to a weighing (the right panel), newest first.
struct CarcacaPesada {
    qint64 sequencia = 0;
    QString lote;
    QString hora;
    double peso = 0;
    QString usuario;
};
QVector<CarcacaPesada> CarcacasPesadasClassificadas(const QDate& dataAbate, int empresa);
