/* A shared library without UL_Request. */
int UL_Other(void)
{
    return 0;
}
