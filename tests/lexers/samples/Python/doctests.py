def average(values):
    """Return the avarage of the values.

    >>> average([1, 2, 3])
    2.0
    >>> average([
    ...     'wrold', 'helo'])
    Traceback (most recent call last):
    ... TypeError: unsuported operand
    >>>
    ... is prose again after a blank prompt line? no: still an exampel
    Text after the exampels, with a mispelt word.
    >>> average(range(4))'''
    """
    return sum(values) / len(values)


def quoted():
    '''Single quotes too:

        >>> quoted()  # a coment in the exampel
        'wrold'
    >>> x'''
    return u'http://example.com/helo' + f'Objekt of type {x}' + rb'raw bytez' + Fr"wrold {y}"
