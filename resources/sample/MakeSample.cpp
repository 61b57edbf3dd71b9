// Writes the sample document: make_sample <file>. Its events are dated from a
// fixed day so that every build writes the same bytes.
#include "model/FileUnit.h"
#include "resources/sample/SampleDocument.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample <file>\n");
        return 2;
    }
    try {
        corvale::TCVStream Doc;
        corvale::BuildSampleDocument(Doc, corvale::EncodeDate(2026, 1, 1));
        Doc.FileName = argv[1];
        if (!Doc.SaveDocument()) {
            std::fprintf(stderr, "make_sample: could not write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception &E) {
        std::fprintf(stderr, "make_sample: %s\n", E.what());
        return 1;
    }
    return 0;
}
