#pragma once

#include "module/erro_banco.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A failure of a printer port, with the step that failed and the system's reason.
class ErroPorta : public ErroVelta {
public:
    enum class Etapa { Abrir, Escrever, Fechar };
    ErroPorta(Etapa etapa, const QString& motivo);
    Etapa etapa() const { return etapa_; }

private:
    Etapa etapa_;
};

// Writes to a label printer by its port name:
//   "TSPRN"                the default print queue, raw (the [Impressora] Comando setting,
//                          "lp -o raw" by default, with the data on its standard input)
//   "host:port", "tcp://host[:port]"   a network printer over raw TCP (port 9100 by default)
//   anything else          a device file through CaminhoDispositivo ("LPT1", "COM1", "PRN",
//                          absolute paths)
// With prnNaFila, "PRN" also means the default queue (the graphics upload sends it there).
class EscritorPorta {
public:
    explicit EscritorPorta(const QString& porta, bool prnNaFila = false);
    ~EscritorPorta();
    EscritorPorta(const EscritorPorta&) = delete;
    EscritorPorta& operator=(const EscritorPorta&) = delete;

    void abre();
    void escreve(const QByteArray& dados);
    // Finishes the output; for the print queue, waits for the queue to accept the job.
    void fecha();

    const QString& porta() const { return porta_; }

    class Destino;

private:
    QString porta_;
    bool prnNaFila_;
    std::unique_ptr<Destino> destino_;
};

// Splits "host:port" or "tcp://host[:port]"; false for any other port name.
bool enderecoRede(const QString& porta, QString& host, quint16& portaTcp);
