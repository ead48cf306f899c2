/*
 * Splits a byte stream into packets with a small state machine: buffer_ holds unconsumed bytes,
 * dentro_ tells whether a start string was already consumed, and descartando_ marks the tail of an
 * overlong packet. recebe loops until the buffer holds no more complete packet.
 */
#include "devices/divisor_pacotes.h"

#include <algorithm>

void DivisorPacotes::defineInicio(const QByteArray& inicio) {
    inicio_ = inicio;
    // Changing a marker drops any partial packet, which was framed by the old one.
    limpa();
}

void DivisorPacotes::defineFim(const QByteArray& fim) {
    fim_ = fim;
    limpa();
}

void DivisorPacotes::defineTamanhoMaximo(int bytes) {
    // Values below 1 become 1.
    tamanhoMaximo_ = std::max(1, bytes);
}

void DivisorPacotes::limpa() {
    buffer_.clear();
    dentro_ = false;
    descartando_ = false;
}

QList<QByteArray> DivisorPacotes::recebe(const QByteArray& dados) {
    QList<QByteArray> pacotes;
    buffer_.append(dados);
    for (;;) {
        if (!dentro_) {
            if (inicio_.isEmpty()) {
                dentro_ = true;
            } else {
                const qsizetype i = buffer_.indexOf(inicio_);
                if (i < 0) {
                    // Keep only what could be the beginning of a start string split across reads.
                    buffer_ =
                        buffer_.right(std::min<qsizetype>(buffer_.size(), inicio_.size() - 1));
                    break;
                }
                buffer_.remove(0, i + inicio_.size());
                dentro_ = true;
            }
        }
        if (fim_.isEmpty()) {
            if (!buffer_.isEmpty())
                pacotes.append(buffer_.left(tamanhoMaximo_));
            buffer_.clear();
            dentro_ = false;
            break;
        }
        const qsizetype f = buffer_.indexOf(fim_);
        // A start string inside a stop string (or the reverse) cannot mark a restart unambiguously.
        if (!inicio_.isEmpty() && !fim_.contains(inicio_) && !inicio_.contains(fim_)) {
            const qsizetype novo = buffer_.indexOf(inicio_);
            if (novo >= 0 && (f < 0 || novo < f)) {
                buffer_.remove(0, novo + inicio_.size());
                continue;
            }
        }
        if (f < 0) {
            // Example: maximum 10 and a two-byte stop allow 11 bytes, room for a 10-byte packet
            // plus one stop byte; a 12th byte without a stop drops the packet.
            if (buffer_.size() > tamanhoMaximo_ + fim_.size() - 1) {
                ++descartados_;
                dentro_ = false;
                if (inicio_.isEmpty()) {
                    buffer_ = buffer_.right(fim_.size() - 1);
                    // Without a start string the next stop ends this overlong packet, so the bytes
                    // up to it are discarded too.
                    descartando_ = true;
                } else
                    buffer_ = buffer_.right(inicio_.size() - 1);
            }
            break;
        }
        if (descartando_)
            descartando_ = false;
        else if (f <= tamanhoMaximo_)
            pacotes.append(buffer_.left(f));
        else
            ++descartados_;
        buffer_.remove(0, f + fim_.size());
        dentro_ = false;
    }
    return pacotes;
}
