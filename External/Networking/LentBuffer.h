#pragma once

// A buffer kept between uses (a thread_local spare, say) lent out for one use: the spare's contents
// and capacity move into `value`, and go back when the loan ends. A use nested in another (a call
// handled inside a handler) finds the spare empty and so gets a buffer of its own, and the outer
// use's buffer is the one kept after both.

#include <utility>

template<class Buffer>
class LentBuffer
{
public:
    explicit LentBuffer(Buffer& spare) : m_Spare(spare), value(std::move(spare)) {}
    ~LentBuffer() { m_Spare = std::move(value); }
    LentBuffer(const LentBuffer&) = delete;
    LentBuffer& operator=(const LentBuffer&) = delete;

private:
    Buffer& m_Spare;

public:
    Buffer value;
};
