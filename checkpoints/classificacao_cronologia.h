#pragma once

#include "checkpoints/cronologia_consultas.h"
#include "checkpoints/estado_lote_cracha.h"
#include "framework/entradas_estacao.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class DialogosPonto1;
class LeitorSerial;

// What the chronology point's window shows, as its logic computes it.
struct EstadoTelaCronologia : EstadoLoteCracha {
    QString sexo, idade, raca;
    QVector<OpcaoLista> generos;
    QVariant generoSelecionado;
    LinhasMensagem mensagens;
    int campoAtivo = 0;  // by key code: F4 badge or label, F6 age, F9 genus, F12 confirm
    QSet<int> destacados;
    bool confirmaHabilitado = false;
    QStringList legendaIdades;
    bool leitorAtivo = false;
};

// The chronology (dentition) classification point: loads a carcass by its badge or identification
// label, takes the inspector's age band and the genus, and writes them with the chronology stamp,
// re-evaluating the age anomaly against the DIA and the destination's chronology window, whose
// disqualification may move the animal along a chain of destinations given by the database.
class ClassificacaoCronologia : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    // Only pedeTexto of the dialogs is used.
    explicit ClassificacaoCronologia(DialogosPonto1& dialogos, QObject* parent = nullptr);

    const EstadoTelaCronologia& estado() const { return e_; }
    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void codigoLido(const QString& codigo) override { ProcessaCodigoLido(codigo); }

    void textoDigitado(int campo, const QString& texto);
    void enterNoCampo(int campo);
    // The genus picked in the drop-down; it stays the genus until another is picked.
    void escolheGenero(const QVariant& id);
    void codigoBarrasManual() override;
    void alteraDataAbate() override;
    void confirma();
    void ProcessaCodigoLido(const QString& texto);
    // A packet of the serial reader (stop string "\r"): queued behind a step that is running.
    void pacoteLeitor(const QString& texto);
    // "&Leitor CodBar": the port's settings, kept in the per-user settings folder.
    void configuraLeitor();
    LeitorSerial* leitor() const { return leitor_; }

    const RegistroCronologia& registro() const { return RegistroAbate; }
    static QString telaLeitor() { return QStringLiteral("classificacao_cronologia"); }
    bool encontrado() const { return encontrado_; }
    int atalho() const { return atalhoAcionado_; }

signals:
    // The state changed outside a call of the window (a reader packet).
    void estadoMudou();

private:
    void CarregaRegistro(const QString& cracha, const QString& tipo, qint64 sequencia);
    void LimpaRegistro();
    void AtivaCampo();
    void AtualizaBotaoConfirma();
    void ValidaIdade();
    void carregaGeneros();
    bool recusa(const QString& texto, int atalho);
    void grava();

    DialogosPonto1& dialogos_;
    ParametrosCronologia Parametros;
    RegistroCronologia RegistroAbate;
    bool encontrado_ = false;
    bool leuCracha_ = false;
    int atalhoAcionado_ = 0;
    QVariant vIdIdadeOld;
    bool idadeDesclassificada_ = false;
    bool cronologiaDesclassificada_ = false;
    EstadoTelaCronologia e_;
    LeitorSerial* leitor_ = nullptr;
};
