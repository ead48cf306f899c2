#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// The EcoTrace simulator run as a child process on a free loopback port, with its own test CA,
// a script file the test writes and the journal the test reads.
class SimuladorTeste {
public:
    // senhaArquivo: the account password the simulator accepts.
    explicit SimuladorTeste(const QString& senhaArquivo);
    ~SimuladorTeste();

    int porta() const { return porta_; }
    QString url() const { return QStringLiteral("https://localhost:%1").arg(porta_); }
    QString ca() const;
    // The CA of another simulator installation, which did not sign this server's certificate.
    QString outraCa() const;

    // SQL that points the demo accounts and their token-header resources at url.
    static QString sqlApontaContas(const QString& url);

    // Replies per path (see the simulator's documentation); {} restores the normal answers.
    void roteiro(const QJsonObject& respostas) const;
    QVector<QJsonObject> diario() const;
    void limpaDiario() const;

private:
    QTemporaryDir pasta_;
    QProcess processo_;
    int porta_ = 0;
};
