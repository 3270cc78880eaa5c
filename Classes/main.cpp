#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("VezerPlayer starting\n");
    return 0;
}
