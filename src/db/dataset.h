#pragma once

namespace zanto::db {

// Placeholder until the dataset layer lands: what a connection needs of its datasets.
class Dataset {
public:
    virtual ~Dataset() = default;
    virtual void close() = 0;
};

}  // namespace zanto::db
