// Without libFuzzer (GCC builds): replays the seed files given on the command line, then
// a fixed number of deterministic mutations of each, through the fuzz target.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <vector>

// Reads every seed into memory first, then runs each one unchanged and follows it with its
// mutations, all in one process. A single generator state passes through all the mutations, so the
// same seeds in the same order with the same count give the same inputs again. Adding or removing
// a seed changes the mutations of those after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

// A xorshift step: the new state is also the result. The state must start non-zero, since zero
// would only yield zero again.
std::uint64_t next(std::uint64_t &state)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

void run(const QByteArray &bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                           std::size_t(bytes.size()));
}

// Bytes that matter to the patterns, so mutations reach the interesting branches.
const char kAlphabet[] = "0123456789012345.-+ NSEWnsew\xc5\xbf\xc2\xb0'\",;\r\n&deg;\t:x";

QByteArray mutate(QByteArray bytes, std::uint64_t &state)
{
    const int edits = 1 + int(next(state) % 4);
    for (int e = 0; e < edits; ++e) {
        const std::uint64_t r = next(state);
        // The position may equal the size, so an insert can append or fill an empty input; the
        // other edits then do nothing.
        const qsizetype pos = bytes.isEmpty() ? 0 : qsizetype(r % std::uint64_t(bytes.size() + 1));
        // The minus one keeps the terminating zero out of the draw.
        const char c = kAlphabet[(r >> 20) % (sizeof kAlphabet - 1)];
        switch ((r >> 8) % 4) {
        case 0:
            bytes.insert(pos, c);
            break;
        case 1:
            if (pos < bytes.size())
                bytes[pos] = c;
            break;
        case 2:
            if (pos < bytes.size())
                bytes.remove(pos, 1 + qsizetype((r >> 30) % 3));
            break;
        default:
            if (pos < bytes.size())
                bytes[pos] = char(r >> 40);
            break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    int mutationsPerSeed = 3000;
    std::vector<QByteArray> seeds;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--mutations="))) {
            // Text that is not a number gives 0, which replays the seeds alone.
            mutationsPerSeed = arg.mid(12).toInt();
            continue;
        }
        const QFileInfo info(arg);
        // Sorted by name, because seed order decides the mutations. Subdirectories are not
        // entered.
        const QStringList files = info.isDir()
            ? QDir(arg).entryList(QDir::Files, QDir::Name)
            : QStringList{info.fileName()};
        for (const QString &name : files) {
            QFile f(info.isDir() ? QDir(arg).filePath(name) : arg);
            if (f.open(QIODevice::ReadOnly))
                seeds.push_back(f.readAll());
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "usage: %s SEED_DIR_OR_FILE... [--mutations=N]\n", argv[0]);
        return 2;
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    long runs = 0;
    for (const QByteArray &seed : seeds) {
        run(seed);
        ++runs;
        QByteArray current = seed;
        for (int m = 0; m < mutationsPerSeed; ++m) {
            // Walk away from the seed, coming back now and then.
            current = (m % 16 == 0) ? mutate(seed, state) : mutate(current, state);
            if (current.size() > 512)
                current = seed;
            run(current);
            ++runs;
        }
    }
    std::printf("replayed %ld inputs from %zu seeds\n", runs, seeds.size());
    return 0;
}
