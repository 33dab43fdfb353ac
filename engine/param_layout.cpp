#include "engine/param_layout.h"

namespace velquor {

const ParamField kParamLayout[] = {
    {0, 7},   {1, 8},   {2, 2},   {3, 7},   {4, 7},   {20, 14}, {5, 32},  {7, 32},
    {9, 7},   {10, 7},  {11, 7},  {12, 7},  {13, 7},  {14, 7},  {15, 7},  {16, 7},
    {17, 7},  {18, 7},  {19, 2},  {21, 7},  {22, 26}, {23, 2},  {kLayoutEnd, 0},
};

}  // namespace velquor
