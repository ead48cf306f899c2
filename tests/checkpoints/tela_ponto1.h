#pragma once

// The first checkpoint's logic on a test day with scripted dialogs, shared by the screen tests.
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "tests/checkpoints/fixture_ponto1.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QElapsedTimer>
#include <QQueue>
#include <functional>

namespace tela_ponto1 {
const QDate kDia(2030, 3, 1);
// Must name the same day as kDia, in day/month/year order, because it is the text the scripted
// prompt returns when the date is asked for.
const QString kDiaTexto = QStringLiteral("01/03/2030");
const QString kBoi = QStringLiteral("105500000000001");     // M, 20 months, breed 9901
const QString kVaca = QStringLiteral("105500000000002");    // F, 30 months, no breed
const QString kSemIdade = QStringLiteral("105500000000003");
const QString kPreAbate = QStringLiteral("105500000000004");
const QString kRestabelecida =
    QStringLiteral("A conexão com o banco de dados foi perdida e restabelecida. Confirme novamente!");

// Answers every label question without a user: identification label on, leather label off. Both
// port questions get portaEscolhida and always return true.
class PerguntasRoteirizadas : public PerguntasEtiquetasPonto1 {
public:
    void selecionaEtiquetas(bool& identificacao, bool& couro) override {
        identificacao = true;
        couro = false;
    }
    bool escolhePorta(QString& porta) override {
        porta = portaEscolhida;
        return true;
    }
    bool escolhePortas(QString& identificacao, QString& couro) override {
        identificacao = couro = portaEscolhida;
        return true;
    }
    void abreImpressaoGRF() override {}

    QString portaEscolhida;
};

class DialogosPontoRoteirizados : public DialogosPonto1 {
public:
    // Records the offered rows for later assertions. It returns the first row whose id converts to
    // loteEscolhido, or nullopt when none does. A non-numeric id converts to 0, so it matches only
    // when loteEscolhido is 0.
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>& lotes) override {
        lotesOferecidos = lotes;
        for (const LinhaLote& l : lotes)
            if (l.idLoteAbate.toInt() == loteEscolhido)
                return l;
        return std::nullopt;
    }
    // Prompts are answered in the order the texts were queued, one text per prompt. The title and
    // prompt are ignored, and an empty queue answers nullopt.
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        if (textos.isEmpty())
            return std::nullopt;
        return textos.dequeue();
    }
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return perguntas; }

    int loteEscolhido = 9901;
    QVector<LinhaLote> lotesOferecidos;
    QQueue<QString> textos;
    PerguntasRoteirizadas perguntas;
};

// The screen's logic on a test day: the slaughter date changed to kDia, lot 9901 chosen.
class PontoTelaTeste : public TesteComBanco {
public:
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaPonto1(kDia));
        ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("PONTO1-TESTE"));
    }

    void comoAdministrador(const QString& sql) { banco->executaComoAdministrador(sql); }

    void ajustaParametros(const QString& atribuicoes) {
        // atribuicoes is spliced verbatim into the SET clause, e.g. "tolerancia_mes = 2,
        // modo_desclassificacao_rastreab = 1". Only company 1's row changes.
        banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.parametros SET %1 WHERE codigo_empresa = 1")
                                            .arg(atribuicoes));
    }

    // Shows the screen, moves it to the test day and chooses the lot.
    void abreNoLote() {
        logica.abre();
        // Queued before alteraDataAbate so that a date prompt raised during it finds the text
        // already waiting.
        dialogos.textos.enqueue(kDiaTexto);
        logica.alteraDataAbate();
        logica.teclaFuncao(114);
    }

    void le(const QString& texto) { logica.pacoteLeitor1(texto); }

    // Ends the module's database sessions, as a killed connection or a restarted server does.
    void derrubaSessoes() {
        // Terminates every session of the module's application name on the test database, except
        // the administrator's own backend, which is running this query and must survive it.
        comoAdministrador(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                         " WHERE application_name = 'velta_rastreabilidade' "
                                         "   AND datname = current_database() AND pid <> pg_backend_pid()"));
    }

    qint64 registrosDoDia() {
        return Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE data_abate = :d"),
                                 {{QStringLiteral("d"), kDia}})
            .toLongLong();
    }

    QString mensagem() const { return logica.estado().mensagens.mensagem; }

    // Declaration order matters: dialogos is constructed before logica, whose initializer takes a
    // reference to it.
    AmbienteDispositivos ambiente;
    DialogosRoteirizados avisos;
    DialogosPontoRoteirizados dialogos;
    PontoControleRastreabilidade1 logica{dialogos};
};

}  // namespace tela_ponto1
