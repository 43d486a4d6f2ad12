#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once and never rewound. Qt's HTTP layer sends a request a
// second time when the connection drops while it waits for the answer, POST included, and
// can do so only by rewinding its body: with this one it reports the drop instead, so the
// server never sees one upload twice.
class OneShotUploadBody : public QIODevice
{
    Q_OBJECT
public:
    explicit OneShotUploadBody(const QByteArray &bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override;
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};
