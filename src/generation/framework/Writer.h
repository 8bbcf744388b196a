#pragma once

#include "generation/framework/RecordLayout.h"

#include <memory>

namespace generation {

class WriterContext;

// One court file. The run starts the file (named by the writer's registry
// entry) only when it is ticked and the run was not stopped, calls `write`,
// and closes the file with the trailer that `fileWidth` gives. A writer holds
// its layouts, its fixed queries and its loop; it reaches the run only through
// the context it is given. A stop by the user ends `write` at the writer's
// next step (RunStopped).
class Writer
{
public:
    virtual ~Writer() = default;

    // The width of the file's lines, from which the trailer's blanks come
    // (FileWidth::of(the layout of its records)); FileWidth::none() for a file
    // without trailer.
    virtual FileWidth fileWidth() const = 0;

    // Writes the file's records into the open file.
    virtual void write(WriterContext& ctx) = 0;
};

// Thrown by the writer's context when the user stopped the run while a writer
// was under way: the run abandons the writer's file (no file under its final
// name) and starts no later one. Writers let it pass.
struct RunStopped
{
};

using WriterFactory = std::unique_ptr<Writer> (*)();

} // namespace generation
